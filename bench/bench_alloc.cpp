// Heap allocations the game makes in one frame, counted by replacing the
// global operator new for this program: a level at rest, the start screen, a
// UI screen at rest, a drag held still and a drag on the move. Only frames
// the game steps are counted; drawing them is not part of a sim frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"

#if defined(__GNUC__) && !defined(__clang__)
// The replaced operator new below takes its memory from malloc, so handing
// it back with free is right; GCC cannot see the pair through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gBytes{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gBytes.fetch_add(size, std::memory_order_relaxed);
    }
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using nlohmann::json;
using tanglo::Camera;
using tanglo::Input;
using tanglo::ScriptedInputSource;
using tanglo::SimSession;
using tanglo::TouchPhase;
using tanglo::Vector2;

constexpr int kSettleFrames = 120;

enum class Case { LevelAtRest, StartScreen, ShopAtRest, HeldDrag, MovingDrag };

struct Scene {
    SimSession session;
    std::shared_ptr<ScriptedInputSource> input;
    Vector2 knob{0.f};
    bool ok = true;
    std::string why;

    Vector2 Screen(Vector2 world) const {
        Camera* cam = Camera::main();
        if (!cam) return world;
        return tanglo::XY(cam->WorldToScreenPoint({world.x, world.y, 0}));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session.world().StepFrame(SimSession::FrameTime);
    }
    bool Check(const json& answer) {
        if (answer.contains("error")) {
            ok = false;
            why = answer["error"].get<std::string>();
        }
        return ok;
    }

    explicit Scene(Case c) {
        switch (c) {
            case Case::StartScreen:
                Check(session.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 5}}}}));
                break;
            case Case::ShopAtRest:
                Check(session.Handle(
                    {{"cmd", "start"}, {"prefs", {{"LevelKey", 2}, {"GemKey", 600}}}}));
                Check(session.Handle({{"cmd", "click"}, {"target", "StartScreen.HoopSkins"}}));
                break;
            default:
                Check(
                    session.Handle({{"cmd", "board"},
                                    {"file", std::string(TANGLO_ASSET_DIR) + "/levels/044.json"}}));
                json state = session.Handle({{"cmd", "state"}});
                if (!state.contains("ropes") || state["ropes"].empty()) {
                    ok = false;
                    why = "board 044 shows no rope";
                    return;
                }
                knob = {state["ropes"][0]["knob"][0].get<float>(),
                        state["ropes"][0]["knob"][1].get<float>()};
                break;
        }
        if (!ok) return;
        // The board command sets an input source of its own; the frames here
        // are stepped directly, so they get one they can steer.
        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
        Step(kSettleFrames);
    }
};

void BM_AllocationsPerFrame(benchmark::State& state, Case c) {
    Scene scene(c);
    if (!scene.ok) {
        state.SkipWithError(scene.why.c_str());
        return;
    }
    // The drags: the finger picks the knob up and carries it into the
    // board's open middle, where it is held or swung a little each frame.
    Vector2 finger = scene.knob;
    const bool dragging = c == Case::HeldDrag || c == Case::MovingDrag;
    if (dragging) {
        scene.input->SetTouch(TouchPhase::Began, scene.Screen(finger));
        scene.Step();
        for (int i = 0; i < 20; ++i) {
            finger += Vector2(0.02f, 0.075f);
            scene.input->SetTouch(TouchPhase::Moved, scene.Screen(finger));
            scene.Step();
        }
        for (int i = 0; i < 30; ++i) {
            scene.input->SetTouch(TouchPhase::Stationary, scene.Screen(finger));
            scene.Step();
        }
    }
    uint64_t frames = 0, allocations = 0, bytes = 0, most = 0;
    float sway = 1.f;
    for (auto _ : state) {
        if (c == Case::HeldDrag)
            scene.input->SetTouch(TouchPhase::Stationary, scene.Screen(finger));
        if (c == Case::MovingDrag) {
            // Back and forth by a finger's width: a moving rope, no new wraps.
            finger.x += sway * 0.05f;
            if (++frames % 8 == 0) sway = -sway;
            scene.input->SetTouch(TouchPhase::Moved, scene.Screen(finger));
        }
        const uint64_t before = gAllocations.load(), beforeBytes = gBytes.load();
        gCounting = true;
        scene.session.world().StepFrame(SimSession::FrameTime);
        gCounting = false;
        const uint64_t n = gAllocations.load() - before;
        allocations += n;
        bytes += gBytes.load() - beforeBytes;
        most = std::max(most, n);
    }
    const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / iterations;
    state.counters["most_in_a_frame"] = static_cast<double>(most);
}
BENCHMARK_CAPTURE(BM_AllocationsPerFrame, level_at_rest, Case::LevelAtRest)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsPerFrame, start_screen, Case::StartScreen)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsPerFrame, shop_at_rest, Case::ShopAtRest)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsPerFrame, held_drag, Case::HeldDrag)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsPerFrame, moving_drag, Case::MovingDrag)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
