// Cost of drawing one whole frame (render textures, board, shadows, UI) of a
// board with a rope being dragged, offscreen, as a fraction of a 60 fps
// frame; arguments are the board, the frame's width and the board's
// samples. DrawFrame draws every time; UnchangedFrame is what a frame costs
// when nothing moved and the window keeps its picture. On Mesa's software
// rasteriser this is a worst case; a phone or desktop GPU draws the same
// frame far faster. The WithSymbols variants draw the same board with the
// colour symbols and rope bands shown.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>
#include "FrameBudget.h"

#include "game/rope/SymbolMode.h"
#include "game/sim/SimSession.h"
#include "platform/backend/egl/OffscreenContext.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/core/World.h"
#include "platform/render/RenderTexture.h"

namespace {

using tanglo::OffscreenContext;
using tanglo::Renderer;
using tanglo::SimSession;
using tanglo::bench::FrameBudget;

struct Board {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<SimSession> session;
    Renderer* renderer = nullptr;
};

// The board with its first rope's knob dragged a little way, drawn once.
bool OpenBoard(benchmark::State& state, Board& b, bool symbols = false) {
    std::string why;
    b.context = OffscreenContext::Create(&why);
    if (!b.context) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + why).c_str());
        return false;
    }
    b.session = std::make_unique<SimSession>();
    SimSession& session = *b.session;
    int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    char file[64];
    std::snprintf(file, sizeof file, "/levels/%03d.json", static_cast<int>(state.range(0)));
    session.Handle({{"cmd", "screen"}, {"width", width}, {"height", height}});
    session.Handle({{"cmd", "board"}, {"file", std::string(TANGLO_ASSET_DIR) + file}});
    auto knob = session.Handle({{"cmd", "state"}});
    float x = 1.8f, y = -3.3f;
    if (knob.contains("ropes") && !knob["ropes"].empty() && knob["ropes"][0].contains("knob")) {
        x = knob["ropes"][0]["knob"][0].get<float>();
        y = knob["ropes"][0]["knob"][1].get<float>();
    }
    session.Handle({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
    session.Handle({{"cmd", "touch"}, {"phase", "moved"}, {"x", x + 0.4f}, {"y", y + 1.5f}});
    if (symbols) {
        session.world().Service<tanglo::SymbolMode>().Shown = true;
        session.Handle({{"cmd", "frames"}, {"n", 1}});
    }
    b.renderer = &session.world().Service<Renderer>();
    b.renderer->SetOutput(Renderer::Output::Offscreen);
    b.renderer->SetAutoRender(false);
    b.renderer->SetSamples(static_cast<int>(state.range(2)));
    if (!b.renderer->RenderFrame()) {
        state.SkipWithError(b.renderer->frameError().c_str());
        return false;
    }
    state.counters["renderer_" + b.context->rendererName().substr(0, 8)] = 1;
    return true;
}

void DrawBoard(benchmark::State& state, bool symbols) {
    Board b;
    if (!OpenBoard(state, b, symbols)) return;
    FrameBudget budget(state);
    for (auto _ : state) {
        b.renderer->RenderFrame();
        // Wait for the GPU, so the figure is the frame and not its queueing.
        glFinish();
    }
}
void DrawFrame(benchmark::State& state) {
    DrawBoard(state, false);
}
void DrawFrameWithSymbols(benchmark::State& state) {
    DrawBoard(state, true);
}
BENCHMARK(DrawFrameWithSymbols)
    ->ArgNames({"board", "width", "samples"})
    ->Args({44, 540, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawFrame)
    ->ArgNames({"board", "width", "samples"})
    ->Args({9, 540, 4})
    ->Args({44, 540, 4})
    ->Args({44, 540, 1})
    ->Args({44, 1080, 4})
    ->Unit(benchmark::kMillisecond);

void KeepBoard(benchmark::State& state, bool symbols) {
    Board b;
    if (!OpenBoard(state, b, symbols)) return;
    int drawn = 0;
    {
        FrameBudget budget(state);
        for (auto _ : state) {
            b.renderer->RenderFrameIfChanged();
            drawn += b.renderer->drewLastFrame() ? 1 : 0;
            glFinish();
        }
    }
    // Anything but 0 means a frame at rest was drawn again.
    state.counters["frames_drawn"] = drawn;
}
void UnchangedFrame(benchmark::State& state) {
    KeepBoard(state, false);
}
void UnchangedFrameWithSymbols(benchmark::State& state) {
    KeepBoard(state, true);
}
BENCHMARK(UnchangedFrame)
    ->ArgNames({"board", "width", "samples"})
    ->Args({44, 540, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedFrameWithSymbols)
    ->ArgNames({"board", "width", "samples"})
    ->Args({44, 540, 4})
    ->Unit(benchmark::kMillisecond);

// The skin shop open over a board: its turning preview every frame, and,
// with argument 1, a frame that also films its share of the thumbnails, as
// the game's first frames do (the thumbnails are stills, a few filmed a
// frame and then kept).
void DrawShopFrame(benchmark::State& state) {
    std::string why;
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + why).c_str());
        return;
    }
    SimSession session;
    session.Handle({{"cmd", "screen"}, {"width", 540}, {"height", 960}});
    session.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 2}, {"GemKey", 600}}}});
    session.Handle({{"cmd", "click"}, {"target", "StartScreen.HoopSkins"}});
    session.Handle({{"cmd", "seconds"}, {"s", 1}});
    Renderer& renderer = session.world().Service<Renderer>();
    renderer.SetOutput(Renderer::Output::Offscreen);
    renderer.SetAutoRender(false);
    if (!renderer.RenderFrame()) {
        state.SkipWithError(renderer.frameError().c_str());
        return;
    }
    bool refilm = state.range(0) != 0;
    int thumbnails = 0;
    {
        FrameBudget budget(state);
        for (auto _ : state) {
            if (refilm) {
                state.PauseTiming();
                for (auto* rt : session.world().FindObjectsOfType<tanglo::RenderTexture>())
                    if (rt->still) rt->Redraw();
                state.ResumeTiming();
            }
            renderer.RenderFrame();
            glFinish();
            thumbnails = renderer.lastFrameStats().renderTextures;
        }
    }
    state.counters["render_textures"] = thumbnails;
}
BENCHMARK(DrawShopFrame)->ArgName("filming")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
