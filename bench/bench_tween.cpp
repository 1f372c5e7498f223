// Cost of one frame's tween phase, as a fraction of a 60 fps frame: many
// looping node tweens, and the busiest screen the game shows (ring pops,
// floating gems, a spinner, a yoyo button and the shop's punch sequence).
#include <benchmark/benchmark.h>

#include "FrameBudget.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace {

using tanglo::bench::ReportFrameBudget;
using namespace tanglo;

// Runs only the tween phase, on a steady 1/60 s frame.
void RunTweenPhase(World& world, benchmark::State& state) {
    auto& manager = world.Service<TweenManager>();
    world.time().deltaTime = 1.0 / 60;
    world.time().frameCount = 1;  // past the frame the tweens were made in
    for (auto _ : state) manager.OnTweens();
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    ReportFrameBudget(state);
}

void BM_LoopingNodeTweens(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node& node = world.CreateNode("node");
        switch (i % 3) {
            case 0:
                Tweens::Move(node, {1, 2, 0}, 1.f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Rotate(node, {0, 0, 360}, 2.f, RotateMode::WorldAxisAdd).SetLoops(-1);
                break;
            default:
                Tweens::Scale(node, 1.2f, 0.8f)
                    .SetEase(Ease::InOutQuad)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    RunTweenPhase(world, state);
}
BENCHMARK(BM_LoopingNodeTweens)->Arg(100)->Arg(1000);

void BM_BusiestScreen(benchmark::State& state) {
    World world;
    // Eight sockets with three rings each, popping in and out.
    for (int i = 0; i < 24; ++i)
        Tweens::Scale(world.CreateNode("ring"), 1.f, 0.5f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
    // Twenty gems growing and flying.
    for (int i = 0; i < 20; ++i) {
        Node& gem = world.CreateNode("gem");
        Tweens::Scale(gem, 0.5f, 0.3f).SetLoops(-1, LoopType::Yoyo);
        Tweens::Move(gem, {3, 4, 0}, 1.f).SetLoops(-1);
    }
    Tweens::Rotate(world.CreateNode("spinner"), {0, 0, 360}, 2.f, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Tweens::Scale(world.CreateNode("next"), 1.2f, 0.8f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Path(world.CreateNode("hand"), {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, 2.f)
        .SetLoops(-1);
    // The shop's random pick over 10 locked skins: 21 punches with pauses.
    auto seq = Tweens::Sequence();
    for (int i = 0; i < 21; ++i) {
        Node& view = world.CreateNode("view");
        seq.Append(Tweens::PunchScale(view, Vector3(0.1f), 0.25f, 10, 1.f))
            .Append(Tweens::Value(0.f, 1.f, 0.05f + 0.01f * i, [](float) {}));
    }
    seq.SetEase(Ease::Linear).SetLoops(-1);
    RunTweenPhase(world, state);
}
BENCHMARK(BM_BusiestScreen);

}  // namespace

BENCHMARK_MAIN();
