// Cost of the rope's detour query on a crowded board of 50 pins, and of
// building that board's map once per level, as fractions of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/nav/NavMap.h"

namespace {

using tanglo::NavMap;
using tanglo::Vector2;

constexpr double kFrameBudgetSeconds = 16.7e-3;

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

// Per-iteration time over the frame budget: a rate counter, inverted, with
// the budget folded into its value.
void ReportFrameBudget(benchmark::State& state) {
    state.counters["frame_budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Corner to corner along a line through five pin centres, so the path has to
// weave around them.
void BM_FindPathAcross50Pins(benchmark::State& state) {
    NavMap map = BusyBoard();
    const Vector2 start{0.3f, 0.0f}, end{5.7f, 9.0f};
    auto path = map.FindPath(start, end);  // builds the map outside the timing
    if (!path || path->size() <= 2) {
        state.SkipWithError("the query does not detour; the board no longer tests anything");
        return;
    }
    for (auto _ : state) {
        auto p = map.FindPath(start, end);
        benchmark::DoNotOptimize(p);
    }
    state.counters["corners"] = static_cast<double>(path->size() - 2);
    ReportFrameBudget(state);
}
BENCHMARK(BM_FindPathAcross50Pins);

void BM_BuildMapOf50Pins(benchmark::State& state) {
    for (auto _ : state) {
        NavMap map = BusyBoard();
        benchmark::DoNotOptimize(map.Polygons().data());
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_BuildMapOf50Pins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
