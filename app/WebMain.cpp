// The game in a browser tab: the page's canvas with a WebGL 2 context for
// the GLES renderer, touches from html5 events, preferences in
// localStorage, sound through Web Audio. Frames come from
// requestAnimationFrame and stop while the page is hidden, and so does the
// sound; nothing spins.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/WebState.h"
#include "game/flow/BootScene.h"
#include "platform/audio/SoundService.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/backend/web/BrowserHaptics.h"
#include "platform/backend/web/BrowserStorage.h"
#include "platform/backend/web/BrowserUrlOpener.h"
#include "platform/backend/web/WebAudioOutput.h"
#include "platform/backend/web/WebInputSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Prefs/StoragePrefs.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's files sit in the virtual file system (see the link line).
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kDataDir = "/tanglo-data";
// Drawing at more than this many pixels per CSS pixel costs fill rate a
// phone's GPU does not have, and nobody sees the difference.
constexpr double kMaxPixelRatio = 3.0;

// Everything the page keeps between frames; one per tab, made in main and
// never freed (the page ends the program).
struct WebGame {
    std::unique_ptr<World> world;
    std::shared_ptr<WebInputSource> input;
    // Null where the browser has no Web Audio: the game plays silent.
    std::unique_ptr<WebAudioOutput> audio;
    double cssWidth = 1, cssHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
    bool running = false;  // a frame loop is scheduled
    bool hidden = false;
    std::string stateText;
};

WebGame* gGame = nullptr;

void UpdateSize(WebGame& g) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    g.cssWidth = std::max(w, 1.0);
    g.cssHeight = std::max(h, 1.0);
    if (pw != g.pixelWidth || ph != g.pixelHeight) {
        emscripten_set_canvas_element_size(kCanvas, pw, ph);
        g.pixelWidth = pw;
        g.pixelHeight = ph;
    }
    g.input->SetCanvasSize(g.cssWidth, g.cssHeight, pw, ph);
    Screen::SetResolution(pw, ph);
}

EM_BOOL Frame(double, void* user) {
    auto& g = *static_cast<WebGame*>(user);
    if (g.hidden) {
        g.running = false;
        return EM_FALSE;
    }
    // Cheap, and catches orientation changes and the address bar coming and
    // going, which do not always send a resize.
    UpdateSize(g);
    World::SetCurrent(g.world.get());
    g.world->RunFrame();
    return EM_TRUE;
}

void StartLoop(WebGame& g) {
    if (g.running) return;
    g.running = true;
    emscripten_request_animation_frame_loop(Frame, &g);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& g = *static_cast<WebGame*>(user);
    g.hidden = e->hidden;
    // Silent in another tab or with the phone locked.
    World::SetCurrent(g.world.get());
    g.world->Service<SoundService>().SetBackground(g.hidden);
    if (g.audio) g.audio->SetPaused(g.hidden);
    if (g.hidden) {
        // As a phone does when the game goes to the background.
        g.input->CancelAll();
        PlayerPrefs::Save();
    } else {
        StartLoop(g);
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    UpdateSize(*static_cast<WebGame*>(user));
    return EM_FALSE;
}

bool CreateContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    // The renderer draws the board multisampled itself and resolves it into
    // the page's buffer, which must then be single-sampled.
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) return false;
    return emscripten_webgl_make_context_current(ctx) == EMSCRIPTEN_RESULT_SUCCESS;
}

// The local publisher (its simulated ad overlay included) with pages opened
// in a new tab and its vibration on the phone's motor.
void InstallSdks() {
    BuildSettings build = BuildSettings::LoadOrEmpty();
    Sdks::InstallLocal(build, std::filesystem::path(kDataDir), false);
    auto opener = std::make_shared<BrowserUrlOpener>();
    Sdks::SetUrlOpener(opener);
    LocalPublisherSdk::Options o = LocalPublisherSdk::Options::From(build);
    o.events = Sdks::SharedEvents();
    o.urlOpener = opener;
    o.logDirectory = std::filesystem::path(kDataDir);
    auto publisher = std::make_shared<LocalPublisherSdk>(std::move(o));
    publisher->SetVibrationHook([] { BrowserHaptics::Vibrate(); });
    Sdks::SetPublisher(publisher);
}

// clang-format off
EM_JS(void, tanglo_page_failed, (const char* why), {
    if (typeof Module.tangloFailed === "function") Module.tangloFailed(UTF8ToString(why));
});
// clang-format on

void Fail(const std::string& why) {
    Debug::LogError("tanglo: " + why);
    tanglo_page_failed(why.c_str());
}

}  // namespace
}  // namespace tanglo

// The test hook: the state as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tanglo_state_json() {
    using namespace tanglo;
    if (!gGame) return "null";
    World::SetCurrent(gGame->world.get());
    nlohmann::json state =
        WebState::Read(gGame->cssWidth, gGame->cssHeight, gGame->pixelWidth, gGame->pixelHeight);
    const SoundService& sound = gGame->world->Service<SoundService>();
    WebAudioOutput* audio = gGame->audio.get();
    state["sound"] = {{"enabled", sound.enabled()},
                      {"background", sound.background()},
                      {"context", audio ? nlohmann::json(audio->state()) : nlohmann::json(nullptr)},
                      {"framesMixed", audio ? audio->framesMixed() : 0.0}};
    // What the last frame drew, for a test that finds the page blank.
    const Renderer& renderer = gGame->world->Service<Renderer>();
    const Renderer::Stats& drawn = renderer.lastFrameStats();
    state["renderer"] = {{"error", renderer.frameError()},
                         {"meshes", drawn.meshes},
                         {"sprites", drawn.sprites},
                         {"lines", drawn.lines},
                         {"graphics", drawn.graphics}};
    gGame->stateText = state.dump();
    return gGame->stateText.c_str();
}

int main() {
    using namespace tanglo;
    if (!CreateContext()) {
        Fail("this browser has no WebGL 2");
        return 1;
    }
    Assets::SetRoot(kAssetRoot);
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    PlayerPrefs::SetStore(std::make_shared<StoragePrefs>(std::make_shared<BrowserStorage>()));
    InstallSdks();

    gGame = new WebGame();
    WebGame& g = *gGame;
    g.input = std::make_shared<WebInputSource>(kCanvas);
    std::random_device seed;
    g.world = std::make_unique<World>(std::make_unique<SystemClock>(),
                                      (static_cast<uint64_t>(seed()) << 32) ^ seed());
    World::SetCurrent(g.world.get());
    Input::SetSource(g.input);
    UpdateSize(g);
    Renderer& renderer = g.world->Service<Renderer>();
    if (!renderer.ready()) {
        Fail("the renderer did not start: " + renderer.error());
        return 1;
    }
    renderer.SetOutput(Renderer::Output::Window);
    g.audio = WebAudioOutput::Open(SoundService::SampleRate);
    if (g.audio)
        g.world->Service<SoundService>().SetMixer(g.audio->mixer());
    else
        Debug::LogWarning("tanglo: no Web Audio in this browser; the game plays silent");
    BootScene::Register(*g.world);
    g.world->LoadScene(BootScene::BuildIndex);

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &g, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(&g, EM_FALSE, OnVisibility);
    StartLoop(g);
    return 0;
}
