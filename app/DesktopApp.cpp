// The loop never spins: while hidden or minimised it blocks in SDL_WaitEvent
// until the window comes back, while unfocused it draws a few frames a
// second, and when the driver gives no vsync it sleeps out the rest of each
// 1/60 s.
#include "app/DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>

#include "game/flow/BootScene.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/backend/sdl/SdlInputSource.h"
#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

namespace fs = std::filesystem;

using SteadyClock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kBackgroundFrameSeconds = 1.0 / 8.0;
constexpr double kSaveEverySeconds = 30.0;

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
    auto prefs = std::make_shared<FilePrefs>(dataDir);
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
};

// Leaving the window (hidden, minimised, unfocused) lets go of the finger
// and saves, as a phone does when the game goes to the background.
void LeaveWindow(SdlInputSource& input) {
    input.CancelAll();
    PlayerPrefs::Save();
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

void PumpEvents(SDL_Window* window, SdlInputSource& input, WindowState& state) {
    SDL_Event e;
    // Hidden: nothing to draw, so wait for the window to come back.
    if (state.hidden && SDL_WaitEvent(&e)) SDL_PushEvent(&e);
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) state.running = false;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window, window, input, state);
        input.HandleEvent(e);
    }
}

// With vsync the swap has already waited for the display; where it did not
// (no vsync, a compositor that returns at once, or a window in the
// background) sleep out the rest of the frame.
void SleepOutFrame(SteadyClock::time_point frameStart, SteadyClock::time_point now, bool focused) {
    double period = focused ? kFrameSeconds : kBackgroundFrameSeconds;
    double left = period - Seconds(now - frameStart);
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int Play(SdlSession& sdl, const std::shared_ptr<SdlInputSource>& input, std::ostream& err) {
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
    // The boot scene shows its logo and progress bar, starts analytics
    // and hands over to the game scene, as on a phone.
    BootScene::Register(world);
    world.LoadScene(BootScene::BuildIndex);

    WindowState state;
    auto lastSave = SteadyClock::now();
    while (state.running) {
        auto frameStart = SteadyClock::now();
        PumpEvents(sdl.window, *input, state);
        if (!state.running) break;
        if (state.hidden) continue;

        world.RunFrame();
        SDL_GL_SwapWindow(sdl.window);
        // The exit view's "Ensure": leave through the same door as the
        // window's close button, so preferences are saved below.
        if (Application::QuitRequested(world)) break;

        auto now = SteadyClock::now();
        if (Seconds(now - lastSave) > kSaveEverySeconds) {
            PlayerPrefs::Save();
            lastSave = now;
        }
        SleepOutFrame(frameStart, now, state.focused);
    }
    PlayerPrefs::Save();
    Input::SetSource(nullptr);
    return 0;
}

}  // namespace

int DesktopApp::Run(const DesktopOptions& options, std::ostream& err) {
    if (!StartSdl(err)) return 1;
    SdlSession sdl;
    if (!HasDisplay(err) || !InstallPlayerData(options, err) || !OpenWindow(sdl, err)) return 1;
    auto input = std::make_shared<SdlInputSource>();
    UpdateSize(sdl.window, *input);
    return Play(sdl, input, err);
}

}  // namespace tanglo
