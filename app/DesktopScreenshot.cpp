// A command that answers an error stops the run: a picture of a script
// that went wrong would be taken for the picture asked for.
#include "app/DesktopScreenshot.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DesktopDebugOverlay.h"
#include "app/SimScript.h"
#include "game/sim/SimSession.h"
#include "platform/backend/egl/OffscreenContext.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/render/Png.h"
#include "platform/sdk/DebugConsole.h"

namespace tanglo {

namespace {

// Frames drawn at most before the kept one, however many stills wait.
constexpr int kMaxStillFrames = 64;

}  // namespace

int DesktopScreenshot::Run(const std::filesystem::path& png,
                           const std::optional<std::filesystem::path>& script, std::ostream& out,
                           std::ostream& err) {
    std::vector<std::string> lines;
    if (script) {
        std::ifstream in(*script);
        if (!in) {
            err << "tanglo: cannot read the script " << script->string() << '\n';
            return 1;
        }
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }

    std::string why;
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        err << "tanglo: no offscreen OpenGL ES 3.0 context: " << why << '\n';
        return 1;
    }
    SimSession session;
    // The renderer belongs to the session's world, and "start" or "restart"
    // replace that world; so it is looked up again for the final frame.
    auto rendererOf = [&]() -> Renderer& {
        Renderer& r = session.world().Service<Renderer>();
        r.SetOutput(Renderer::Output::Offscreen);
        // Only the last frame is wanted; drawing every frame of a long
        // script on a software rasteriser would take minutes.
        r.SetAutoRender(false);
        return r;
    };
    if (Renderer& first = rendererOf(); !first.ready()) {
        err << "tanglo: the renderer did not start: " << first.error() << '\n';
        return 1;
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (SimScript::IsNote(line)) continue;
        std::string answer = session.HandleLine(line);
        out << answer << '\n';
        auto parsed = nlohmann::json::parse(answer, nullptr, false);
        if (parsed.is_object() && parsed.contains("error")) {
            err << "tanglo: " << script->string() << ":" << (i + 1) << ": "
                << parsed["error"].get<std::string>() << '\n';
            return 1;
        }
    }
    out << std::flush;

    Renderer& renderer = rendererOf();
    if (!renderer.ready()) {
        err << "tanglo: the renderer did not start: " << renderer.error() << '\n';
        return 1;
    }
    // Stills a live game films over its first frames are all filmed
    // before the one frame that is kept.
    bool drawn = renderer.RenderFrame();
    for (int extra = 0; drawn && renderer.stillsPending() && extra < kMaxStillFrames; ++extra)
        drawn = renderer.RenderFrame();
    if (!drawn) {
        err << "tanglo: no frame drawn: " << renderer.frameError() << '\n';
        return 1;
    }
    // The debug console, when the script opened it, goes over the frame.
    if (auto* console = session.world().FindService<DebugConsole>();
        console && console->visible()) {
        if (auto overlay = MakeDebugOverlay(nullptr)) {
            glBindFramebuffer(GL_FRAMEBUFFER, renderer.outputFramebuffer());
            overlay->Settle(*console, renderer.frameWidth(), renderer.frameHeight());
            overlay->Draw(*console, renderer.frameWidth(), renderer.frameHeight(), 1.f / 60.f);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    std::string problem =
        Png::WriteRgba(png, renderer.frameWidth(), renderer.frameHeight(), renderer.ReadPixels());
    if (!problem.empty()) {
        err << "tanglo: " << problem << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tanglo
