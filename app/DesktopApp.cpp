// The loop never spins: while hidden or minimised it blocks in SDL_WaitEvent
// until the window comes back. A frame is drawn and swapped only when it
// would look different from the last one; while nothing changes the loop
// waits in the event queue, and after a moment of stillness it looks at the
// game only a few times a second (enough to catch a timer that starts an
// animation) until an event or a change brings it back to 60 frames a
// second. While unfocused it runs a few frames a second, and when the
// driver gives no vsync it sleeps out the rest of each 1/60 s.
#include "app/DesktopApp.h"
#include "app/DesktopDebugOverlay.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>

#include "game/flow/BootScene.h"
#include "game/flow/GamePrefsKeys.h"
#include "platform/audio/SoundService.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/backend/sdl/SdlAudioOutput.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Prefs/PrefsAutoSave.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/InstallMode.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/TweenManager.h"

namespace tanglo {

namespace {

namespace fs = std::filesystem;

using SteadyClock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kBackgroundFrameSeconds = 1.0 / 8.0;
// Unchanged frames in a row before the loop rests, and how often it looks
// at the game while resting.
constexpr int kFramesBeforeRest = 30;
constexpr double kRestTickSeconds = 0.1;

double Seconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::ostringstream s;
    s << std::put_time(&tm, "%Y%m%d-%H%M%S");
    return s.str();
}

// A fresh install starts without preferences; the old file is kept beside
// the new one, so a reset by mistake loses nothing.
bool ResetPrefs(const fs::path& dir, std::ostream& err) {
    fs::path prefs = dir / FilePrefs::FileName;
    std::error_code ec;
    if (!fs::exists(prefs, ec)) return true;
    fs::path kept = dir / (std::string(FilePrefs::FileName) + ".before-reset-" + Timestamp());
    fs::rename(prefs, kept, ec);
    if (ec) {
        err << "tanglo: --reset: cannot move " << prefs.string() << " aside: " << ec.message()
            << '\n';
        return false;
    }
    err << "tanglo: starting fresh; the old preferences are in " << kept.string() << '\n';
    return true;
}

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// A portrait window about four fifths of the display's height.
void InitialWindowSize(int& w, int& h) {
    w = 540;
    h = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
        h = static_cast<int>(usable.h * 0.85);
        w = h * 9 / 16;
    }
}

// SDL up, with a real display behind it. Without a display SDL falls back
// to drawing nowhere; playing there would only heat the machine. Asking for
// such a driver by name is fine.
bool StartSdl(std::ostream& err) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "tanglo: no window: " << SDL_GetError() << '\n';
        return false;
    }
    return true;
}

bool HasDisplay(std::ostream& err) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((drv == "offscreen" || drv == "dummy") && !(asked && *asked)) {
        err << "tanglo: no display to open a window on; `tanglo --screenshot` draws "
               "offscreen and `tanglo sim` plays headless\n";
        return false;
    }
    return true;
}

// The data folder made, reset if asked, and the preferences and SDK
// stand-ins pointed at it.
bool InstallPlayerData(const DesktopOptions& options, std::ostream& err) {
    fs::path dataDir = options.dataDir ? *options.dataDir : FilePrefs::DefaultDirectory();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        err << "tanglo: cannot use the data folder " << dataDir.string()
            << (ec ? ": " + ec.message() : "") << '\n';
        return false;
    }
    if (options.reset && !ResetPrefs(dataDir, err)) return false;

#ifdef TANGLO_ASSET_DIR
    Assets::SetBuildRoot(TANGLO_ASSET_DIR);
#endif
    auto prefs = std::make_shared<FilePrefs>(dataDir, GamePrefsKeys::Types());
    PlayerPrefs::SetStore(prefs);
    Sdks::InstallLocal(BuildSettings::LoadOrEmpty(), dataDir, true);
    return true;
}

bool OpenWindow(SdlSession& sdl, std::ostream& err) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    int w, h;
    InitialWindowSize(w, h);
    sdl.window =
        SDL_CreateWindow("Tanglo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        err << "tanglo: no window: " << SDL_GetError() << '\n';
        return false;
    }
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) {
        err << "tanglo: no OpenGL ES 3.0 context: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_GL_MakeCurrent(sdl.window, sdl.context);
    // Vsync paces the loop; the loop still sleeps where the driver has none.
    SDL_GL_SetSwapInterval(1);
    // SDL starts with text input on; it stays off (no IME popping up over
    // the board) until a text field takes focus.
    SDL_StopTextInput();
    return true;
}

// Tells the input and the screen the window's size in points and pixels.
void UpdateSize(SDL_Window* window, SdlInputSource& input) {
    int ww, wh, pw, ph;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    input.SetWindowSize(ww, wh, pw, ph);
    Screen::SetResolution(pw, ph);
}

struct WindowState {
    bool running = true, hidden = false, focused = true;
    // What the sound was last told: silent while hidden or unfocused.
    bool soundInBackground = false;
    // Set when the window's picture may be gone (uncovered, shown again):
    // the next frame is drawn whether or not the game changed.
    bool redraw = true;
};

// Leaving the window (hidden, minimised, unfocused) lets go of the finger
// and saves what is unsaved, as a phone does when the game goes to the
// background.
void LeaveWindow(SdlInputSource& input) {
    input.CancelAll();
    if (World* world = World::Current())
        if (auto* autoSave = world->FindService<PrefsAutoSave>()) autoSave->Flush();
}

void HandleWindowEvent(const SDL_WindowEvent& e, SDL_Window* window, SdlInputSource& input,
                       WindowState& state) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateSize(window, input);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            state.hidden = true;
            LeaveWindow(input);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            state.hidden = false;
            state.redraw = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            state.focused = false;
            LeaveWindow(input);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            state.focused = true;
            break;
        default:
            break;
    }
}

void PumpEvents(SDL_Window* window, SdlInputSource& input, WindowState& state,
                IDebugOverlay* overlay, DebugConsole& console) {
    SDL_Event e;
    // Hidden: nothing to draw, so wait for the window to come back.
    if (state.hidden && SDL_WaitEvent(&e)) SDL_PushEvent(&e);
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) state.running = false;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window, window, input, state);
        // What the debug console takes, the game does not see.
        if (!(overlay && overlay->HandleEvent(console, &e))) input.HandleEvent(e);
    }
}

// With vsync the swap has already waited for the display; where it did not
// (no vsync, a compositor that returns at once, or a window in the
// background) sleep out the rest of the frame. A frame that was not drawn
// has not waited at all: wait for an event instead, until the next frame is
// due, or, resting, until the next look at the game.
void WaitForNextFrame(SteadyClock::time_point frameStart, SteadyClock::time_point now, bool focused,
                      bool drew, bool resting) {
    double period = focused ? kFrameSeconds : kBackgroundFrameSeconds;
    if (!drew && resting) period = std::max(period, kRestTickSeconds);
    double left = period - Seconds(now - frameStart);
    if (left <= 0.002) return;
    auto ms = static_cast<int>(left * 1000.0);
    if (drew)
        SDL_Delay(static_cast<Uint32>(ms));
    else
        SDL_WaitEventTimeout(nullptr, ms);
}

// Tweens that wait out a delay change nothing yet, but will at a time the
// loop does not know: stay awake while any waits. (Running tweens show
// themselves by changing the frame; one on a hidden node changes nothing
// and must not keep the loop awake.)
bool TweensWaiting(World& world) {
    auto* tweens = world.FindService<TweenManager>();
    return tweens && tweens->WaitingCount() > 0;
}

// The game in the background makes no sound, and the device asks for none.
void FollowBackground(World& world, SdlAudioOutput* audio, WindowState& state) {
    bool background = state.hidden || !state.focused;
    if (background == state.soundInBackground) return;
    state.soundInBackground = background;
    world.Service<SoundService>().SetBackground(background);
    if (audio) audio->SetPaused(background);
}

// The sound device, or none: a machine without one plays the game silent.
std::unique_ptr<SdlAudioOutput> OpenSound(World& world, std::ostream& err) {
    std::string why;
    auto audio = SdlAudioOutput::Open(SoundService::SampleRate, why);
    if (!audio) {
        err << "tanglo: no sound: " << why << '\n';
        return nullptr;
    }
    world.Service<SoundService>().SetMixer(audio->mixer());
    return audio;
}

int Play(SdlSession& sdl, const std::shared_ptr<SdlInputSource>& input, int quitAfterFrames,
         bool debug, std::ostream& err) {
    std::random_device seed;
    World world(std::make_unique<SystemClock>(), (static_cast<uint64_t>(seed()) << 32) ^ seed());
    World::SetCurrent(&world);
    Input::SetSource(input);
    Renderer& renderer = world.Service<Renderer>();
    if (!renderer.ready()) {
        err << "tanglo: the renderer did not start: " << renderer.error() << '\n';
        return 1;
    }
    renderer.SetOutput(Renderer::Output::Window);
    std::unique_ptr<SdlAudioOutput> audio = OpenSound(world, err);
    // A change to the preferences is on disk by the end of its frame:
    // phones kill games in the background without a word.
    PrefsAutoSave& autoSave = world.Service<PrefsAutoSave>();
    if (debug) world.Service<InstallMode>().SetDeveloperBuild(true);
    DebugConsole& console = world.Service<DebugConsole>();
    auto overlay = MakeDebugOverlay(sdl.window);
    // The boot scene shows its logo and progress bar, starts analytics
    // and hands over to the game scene, as on a phone.
    BootScene::Register(world);
    world.LoadScene(BootScene::BuildIndex);

    WindowState state;
    int unchangedFrames = 0, drawnFrames = 0;
    bool consoleWasShown = false;
    while (state.running) {
        auto frameStart = SteadyClock::now();
        bool hadEvents =
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        PumpEvents(sdl.window, *input, state, overlay.get(), console);
        FollowBackground(world, audio.get(), state);
        if (!state.running) break;
        if (state.hidden) continue;
        // The console is drawn over the game's picture: while it shows, and
        // the frame it goes away, the picture is drawn anew.
        bool consoleShown = overlay && console.visible();
        if (state.redraw || consoleShown || consoleWasShown) {
            renderer.Invalidate();
            state.redraw = false;
        }
        consoleWasShown = consoleShown;

        world.RunFrame();
        bool drew = renderer.drewLastFrame();
        if (drew) {
            if (overlay) overlay->Draw(console, Screen::width(), Screen::height(), 0);
            SDL_GL_SwapWindow(sdl.window);
            if (quitAfterFrames > 0 && ++drawnFrames >= quitAfterFrames) {
                // The frame is on screen only once the driver has drawn it.
                glFinish();
                break;
            }
        }
        // The exit view's "Ensure": leave through the same door as the
        // window's close button, so preferences are saved below.
        if (Application::QuitRequested(world)) break;
        if (drew || hadEvents || TweensWaiting(world))
            unchangedFrames = 0;
        else if (unchangedFrames < kFramesBeforeRest)
            ++unchangedFrames;

        WaitForNextFrame(frameStart, SteadyClock::now(), state.focused, drew,
                         unchangedFrames >= kFramesBeforeRest);
    }
    autoSave.Flush();
    // Silent before the world that feeds the device goes.
    world.Service<SoundService>().SetMixer(nullptr);
    audio.reset();
    Input::SetSource(nullptr);
    return 0;
}

}  // namespace

int DesktopApp::Run(const DesktopOptions& options, std::ostream& err) {
    if (!StartSdl(err)) return 1;
    SdlSession sdl;
    if (!HasDisplay(err) || !InstallPlayerData(options, err) || !OpenWindow(sdl, err)) return 1;
    // SDL starts with text input on; it stays off (no IME popping up over
    // the board) until a text field takes focus.
    SDL_StopTextInput();
    auto input = std::make_shared<SdlInputSource>();
    UpdateSize(sdl.window, *input);
    return Play(sdl, input, options.quitAfterFrames, options.debug, err);
}

}  // namespace tanglo
