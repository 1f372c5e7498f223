// Cost of one frame of a fast rope drag on a crowded board, against the
// 16.7 ms frame budget: the knob's 31 movement steps through the resolver,
// the tube update, and one physics step in which the tracker rebuilds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/level/WallPin.h"
#include "game/rope/GameConstants.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace tanglo;

constexpr double kFrameBudgetSeconds = 16.7e-3;
constexpr int kSlalomPins = 20;
constexpr int kOtherPins = 30;
// 0.92 / 0.03 rounds up to 31 steps; with the 7 left over from the frame
// before, each frame works off 7 + 8 + 8 + 8 = 31 steps.
constexpr float kSwipePerFrame = 0.92f;

std::vector<Vector2> Square(float half) {
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

// A column of 20 pins the rope slaloms through (two corners on each), and
// 30 more pins on both sides of the board that the queries must skip.
struct Board {
    World world;
    NavMapComponent* nav = nullptr;
    Camera* camera = nullptr;
    Rope3D* rope = nullptr;
    Rope3DKnob* knob = nullptr;
    Rope3DColliders* colliders = nullptr;
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();

    Board() {
        Screen::SetResolution(1080, 1920);
        World::SetCurrent(&world);
        Node& camNode = world.CreateNode("CameraRig").CreateChild("Main Camera");
        camNode.SetLocalPosition({0, 0, -10});
        camera = &camNode.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->isMain = true;
        Node& ground = world.CreateNode("Ground");
        ground.SetLayer(LayerMask::NameToLayer("Ground"));
        ground.SetLocalPosition({0, 0, 0.5f});
        ground.AddComponent<BoxCollider>(Vector3(0.f), Vector3(100, 100, 1));
        Input::SetSource(input);

        Node& root = world.CreateNode("Board");
        nav = &root.AddComponent<NavMapComponent>();
        for (int k = 0; k < kSlalomPins; ++k) AddPin(root, {0, -3.8f + 0.4f * k}, 0.1f);
        for (int k = 0; k < kOtherPins; ++k) {
            float side = k % 2 ? 1.8f : -1.8f;
            AddPin(root,
                   {side + 0.3f * ((k / 2) % 3) - 0.3f, -4.f + 0.55f * (k / 6) + 0.1f * (k % 6)},
                   0.08f);
        }
        AddRope(root, {-0.6f, -4.5f, 0});
        world.StepFrame(0.0);  // first activation
    }

    void AddPin(Node& root, Vector2 c, float half) {
        world.BeginBuild();
        Node& n = root.CreateChild("WallPin");
        n.SetLocalPosition({c.x, c.y, 0});
        n.SetLayer(LayerMask::NameToLayer(GameConstants::WallLayer));
        n.AddComponent<PolygonCollider2D>(Square(half));
        auto& pin = n.AddComponent<WallPin>();
        pin.Visual = &n.CreateChild("Visual").AddComponent<MeshRenderer>();
        world.EndBuild();
        std::vector<Vector2> outline;
        for (Vector2 v : Square(half)) outline.push_back(c + v);
        nav->map().AddPolygon(outline);
    }

    void AddRope(Node& root, Vector3 hole) {
        world.BeginBuild();
        Node& ropeNode = root.CreateChild("Rope");
        ropeNode.SetLocalPosition(hole);
        Node& knobNode = ropeNode.CreateChild("Knob");
        knobNode.AddComponent<CircleCollider2D>(0.35f);
        knob = &knobNode.AddComponent<Rope3DKnob>();
        knob->GroundLayer = LayerMask::GetMask("Ground");
        knob->Renderer = &knobNode.AddComponent<MeshRenderer>();
        rope = &ropeNode.AddComponent<Rope3D>();
        rope->Knob = knob;
        Node& visualNode = root.CreateChild("RopeVisual");
        visualNode.AddComponent<MeshFilter>();
        visualNode.AddComponent<MeshRenderer>();
        auto& visual = visualNode.AddComponent<Rope3DVisual>();
        Node& trackerNode = root.CreateChild("RopeColliders");
        trackerNode.SetLayer(LayerMask::NameToLayer(GameConstants::RopeLayer));
        trackerNode.AddComponent<EdgeCollider2D>();
        colliders = &trackerNode.AddComponent<Rope3DColliders>();
        world.EndBuild();
        colliders->Rope = rope;
        // Rebuild on every physics step, so every measured frame pays for one.
        colliders->UpdatePeriod = 0;
        rope->ResetLine(nav, &visual, colliders);
    }

    void Go(Vector2 target) {
        rope->UpdatePoints(target - XY(rope->Points().back()));
        rope->ClearQueue(true);
    }

    Vector2 Screen(Vector2 p) const { return XY(camera->WorldToScreenPoint({p.x, p.y, 0})); }

    // Weaves the end through the first `pins` pins of the column, then up
    // above it.
    void WrapThroughTheColumn(int pins = kSlalomPins) {
        Go({0.4f, -4.1f});
        for (int k = 0; k < pins; ++k) Go({k % 2 == 0 ? 0.4f : -0.4f, -3.8f + 0.4f * k});
        if (pins == kSlalomPins) Go({0.f, 4.3f});
    }
};

void BM_FastDragFrameOfAWrappedRope(benchmark::State& state) {
    // Pins without a theme log once each; the timing does not want them.
    auto oldSink = Debug::SetSink([](Debug::Level, const std::string&) {});
    Board b;
    b.WrapThroughTheColumn();
    const size_t points = b.rope->Points().size();
    // Two corners on every pin of the column but the first, which the rope
    // leaves from one side only.
    if (points < static_cast<size_t>(Rope3D::StartRopePointCount + 2 * kSlalomPins - 1)) {
        Debug::SetSink(oldSink);
        state.SkipWithError("the rope no longer wraps the column; the board tests nothing");
        return;
    }

    // Pick the knob up, then swipe left and right at full speed.
    Vector2 finger = XY(b.knob->node().position());
    b.input->SetTouch(TouchPhase::Began, b.Screen(finger));
    b.world.StepFrame(0.02);
    if (!b.knob->IsMovingKnob()) {
        Debug::SetSink(oldSink);
        state.SkipWithError("the knob was not picked up");
        return;
    }
    float dir = 1;
    auto swipe = [&] {
        finger.x += dir * kSwipePerFrame;
        dir = -dir;
        b.input->SetTouch(TouchPhase::Moved, b.Screen(finger));
        b.world.StepFrame(0.02);
    };
    for (int i = 0; i < 4; ++i) swipe();
    // In the steady state every frame leaves 7 steps for the next, so each
    // frame works off 7 + 24 = 31.
    if (b.rope->QueuedSteps() != 7) {
        Debug::SetSink(oldSink);
        state.SkipWithError("the drag does not reach the steady 31 steps per frame");
        return;
    }

    int rebuildsBefore = b.colliders->RebuildCount();
    int64_t frames = 0;
    for (auto _ : state) {
        swipe();
        ++frames;
    }
    Debug::SetSink(oldSink);

    state.counters["rope_points"] = static_cast<double>(points);
    state.counters["queued_after_frame"] = static_cast<double>(b.rope->QueuedSteps());
    state.counters["rebuilds_per_frame"] =
        frames ? static_cast<double>(b.colliders->RebuildCount() - rebuildsBefore) /
                     static_cast<double>(frames)
               : 0;
    state.counters["frame_budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FastDragFrameOfAWrappedRope)->Unit(benchmark::kMicrosecond);

// A drag frame at several rope lengths: the rope weaves through the first
// `wrapped` pins of the column, then the finger swings across the next pin
// up, right through it, each frame: the end is pushed out of the pin, the
// last leg runs through it, and the rope detours round it on the map, then
// unwinds as the end comes past. The longer ropes used to cost several times
// the shorter ones, from the detour searches.
void BM_DragFrameAcrossThePinAhead(benchmark::State& state) {
    const int wrapped = static_cast<int>(state.range(0));
    auto oldSink = Debug::SetSink([](Debug::Level, const std::string&) {});
    Board b;
    b.WrapThroughTheColumn(wrapped);
    const float pinY = -3.8f + 0.4f * static_cast<float>(wrapped);
    b.Go({-0.6f, pinY});
    Vector2 finger = XY(b.knob->node().position());
    b.input->SetTouch(TouchPhase::Began, b.Screen(finger));
    b.world.StepFrame(0.02);
    if (!b.knob->IsMovingKnob()) {
        Debug::SetSink(oldSink);
        state.SkipWithError("the knob was not picked up");
        return;
    }
    float dir = 1;
    size_t most = 0, fewest = SIZE_MAX;
    for (auto _ : state) {
        finger.x += dir * 1.2f;
        dir = -dir;
        b.input->SetTouch(TouchPhase::Moved, b.Screen(finger));
        b.world.StepFrame(0.02);
        most = std::max(most, b.rope->Points().size());
        fewest = std::min(fewest, b.rope->Points().size());
    }
    Debug::SetSink(oldSink);
    state.counters["rope_points_min"] = static_cast<double>(fewest);
    state.counters["rope_points_max"] = static_cast<double>(most);
    state.counters["frame_budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragFrameAcrossThePinAhead)
    ->ArgName("wrapped")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(19)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
