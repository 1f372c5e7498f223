// Cost of drawing one whole frame (render textures, board, shadows, UI) of a
// three-rope board with a rope being dragged, offscreen, as a fraction of a
// 60 fps frame; arguments are the frame's width and the board's samples. On Mesa's software
// rasteriser this is a worst case; a phone or desktop GPU draws the same frame far faster.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>

#include "FrameBudget.h"
#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/backend/egl/OffscreenContext.h"
#include "platform/backend/gles/Renderer.h"

namespace {

using tanglo::OffscreenContext;
using tanglo::Renderer;
using tanglo::SimSession;
using tanglo::bench::FrameBudget;

void DrawFrame(benchmark::State& state) {
    std::string why;
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + why).c_str());
        return;
    }
    SimSession session;
    int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    session.Handle({{"cmd", "screen"}, {"width", width}, {"height", height}});
    session.Handle({{"cmd", "board"}, {"file", TANGLO_ASSET_DIR "/levels/009.json"}});
    session.Handle({{"cmd", "touch"}, {"phase", "began"}, {"x", 1.8}, {"y", -3.3}});
    session.Handle({{"cmd", "touch"}, {"phase", "moved"}, {"x", 2.2}, {"y", 0.2}});
    Renderer& renderer = session.world().Service<Renderer>();
    renderer.SetOutput(Renderer::Output::Offscreen);
    renderer.SetAutoRender(false);
    renderer.SetSamples(static_cast<int>(state.range(1)));
    if (!renderer.RenderFrame()) {
        state.SkipWithError(renderer.frameError().c_str());
        return;
    }
    {
        FrameBudget budget(state);
        for (auto _ : state) {
            renderer.RenderFrame();
            // Wait for the GPU, so the figure is the frame and not its queueing.
            glFinish();
        }
    }
    state.counters["renderer_" + context->rendererName().substr(0, 8)] = 1;
}
BENCHMARK(DrawFrame)->Args({540, 4})->Args({540, 1})->Args({1080, 4})->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
