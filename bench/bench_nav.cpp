// Cost of the rope's detour query on a crowded board of 50 pins, and of
// building a board's map once per level at 25, 50 and 100 pins, as fractions
// of a 60 fps frame, with the build's growth exponent between 25 and 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "FrameBudget.h"
#include "platform/nav/NavMap.h"

namespace {

using tanglo::NavMap;
using tanglo::Vector2;
using tanglo::bench::FrameBudget;

// 0.3-wide square pins 1.2 apart across and 1.0 apart up the board; the
// default 5 columns x 10 rows fill a 6 x 10 board.
NavMap BusyBoard(int columns = 5, int rows = 10) {
    NavMap map;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            float x = 0.6f + 1.2f * i, y = 0.5f + 1.0f * j, h = 0.15f;
            map.AddPolygon({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}});
        }
    return map;
}

void QueryAcrossTheBoard(benchmark::State& state, Vector2 start, Vector2 end) {
    NavMap map = BusyBoard();
    map.Prepare();
    auto path = map.FindPath(start, end);
    if (!path || path->size() <= 2) {
        state.SkipWithError("the query does not detour; the board no longer tests anything");
        return;
    }
    {
        FrameBudget budget(state);
        for (auto _ : state) {
            auto p = map.FindPath(start, end);
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["corners"] = static_cast<double>(path->size() - 2);
}

// Corner to corner along a line through five pin centres, so the path has to
// weave around them.
void BM_FindPathAcross50Pins(benchmark::State& state) {
    QueryAcrossTheBoard(state, {0.3f, 0.0f}, {5.7f, 9.0f});
}
BENCHMARK(BM_FindPathAcross50Pins);

// The same line, starting within the first pin's stand-off, as a rope's end
// pushed just out of that pin would: the slower kind of query.
void BM_FindPathAcross50PinsFromAStandOff(benchmark::State& state) {
    QueryAcrossTheBoard(state, {0.49f, 0.3167f}, {5.7f, 9.0f});
}
BENCHMARK(BM_FindPathAcross50PinsFromAStandOff);

// Paid once per level, when the level prepares its map: adding the pins
// (each grown on its own) and the build. 25, 50 and 100 pins, the board
// growing with them at the same density.
void BuildBoard(int pins) {
    NavMap map = BusyBoard(pins == 25 ? 5 : 10, pins == 100 ? 10 : 5);
    map.Prepare();
    benchmark::DoNotOptimize(map.Polygons().data());
}

void BM_BuildMap(benchmark::State& state) {
    const int pins = static_cast<int>(state.range(0));
    FrameBudget budget(state);
    for (auto _ : state) BuildBoard(pins);
    state.counters["goal_ms"] = pins == 100 ? 2.0 : 0.0;
}
BENCHMARK(BM_BuildMap)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// How the build grows: the exponent k in time ~ n^k between 25 and 100 pins,
// both timed in one run (n log n shows as about 1.2 here, n^2 as 2).
void BM_BuildMapGrowth(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto best = [](int pins) {
        double fastest = 1e30;
        for (int k = 0; k < 5; ++k) {
            auto t0 = Clock::now();
            BuildBoard(pins);
            fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        return fastest;
    };
    double exponent = 0;
    for (auto _ : state) exponent = std::log(best(100) / best(25)) / std::log(4.0);
    state.counters["growth_exponent"] = exponent;
}
BENCHMARK(BM_BuildMapGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
