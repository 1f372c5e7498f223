// Cost of the UI layout pass over the whole booted game (start screen, game
// screen and overlays, every rect under its canvas), which runs twice each
// frame, and of a whole headless game frame with a board in play.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameBudget.h"
#include "game/sim/SimSession.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/ui/UILayout.h"

namespace {

using tanglo::bench::ReportFrameBudget;
using namespace tanglo;

void Quiet() {
    Debug::SetSink([](Debug::Level, const std::string&) {});
}

void BM_UILayoutRebuild(benchmark::State& state) {
    Quiet();
    SimSession sim;
    for (auto _ : state) UILayout::Rebuild(sim.world());
    ReportFrameBudget(state);
}
BENCHMARK(BM_UILayoutRebuild);

void BM_HeadlessGameFrame(benchmark::State& state) {
    Quiet();
    SimSession sim;
    sim.HandleLine(R"({"cmd":"level","index":12})");
    for (auto _ : state) sim.world().StepFrame(SimSession::FrameTime);
    ReportFrameBudget(state);
}
BENCHMARK(BM_HeadlessGameFrame);

}  // namespace

BENCHMARK_MAIN();
