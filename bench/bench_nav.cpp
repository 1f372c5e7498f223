// Cost of the rope's detour query on a crowded board of 50 pins, and of
// building that board's map once per level, as fractions of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FrameBudget.h"
#include "platform/nav/NavMap.h"

namespace {

using tanglo::NavMap;
using tanglo::Vector2;
using tanglo::bench::FrameBudget;

// A 6 x 10 board with 5 columns x 10 rows of 0.3-wide square pins.
NavMap BusyBoard() {
    NavMap map;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 10; ++j) {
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

// Paid once per level, when the level prepares its map.
void BM_BuildMapOf50Pins(benchmark::State& state) {
    FrameBudget budget(state);
    for (auto _ : state) {
        NavMap map = BusyBoard();
        map.Prepare();
        benchmark::DoNotOptimize(map.Polygons().data());
    }
}
BENCHMARK(BM_BuildMapOf50Pins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
