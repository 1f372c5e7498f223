// ImGui keeps one current context per process; the overlay makes its own
// current around every call, so it never depends on who else uses ImGui.
#include "platform/backend/imgui/ImGuiDebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/backend/imgui/ImDrawRenderer.h"
#include "platform/core/Debug.h"
#include "platform/sdk/DebugConsole.h"

namespace tanglo {

namespace {

// ImGui's own font is drawn 13 pixels high; sizes of the style are made
// for it.
constexpr float kBaseFontPixels = 13.f;

// Makes a context current for the enclosing scope and puts the previous one back on every way out.
// It must be a named local: an unnamed temporary would restore at the end of its own statement.
struct CurrentContext {
    ImGuiContext* previous;
    explicit CurrentContext(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~CurrentContext() { ImGui::SetCurrentContext(previous); }
};

ImVec4 LineColor(const DebugConsole::Line& line) {
    // An echoed command has its own colour whatever its level.
    if (line.echo) return {0.55f, 0.85f, 1.f, 1.f};
    switch (line.level) {
        case Debug::Level::Error:
            return {1.f, 0.45f, 0.42f, 1.f};
        case Debug::Level::Warning:
            return {1.f, 0.85f, 0.35f, 1.f};
        case Debug::Level::Info:
            break;
    }
    return {0.92f, 0.93f, 0.96f, 1.f};
}

// ImGui calls this from the prompt when Up or Down is pressed; UserData is the console Layout
// passes in. Up asks the history for step -1, Down for +1, and the answer replaces the whole line.
int PromptCallback(ImGuiInputTextCallbackData* data) {
    auto* console = static_cast<DebugConsole*>(data->UserData);
    if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory || !console) return 0;
    int direction = data->EventKey == ImGuiKey_UpArrow ? -1 : 1;
    std::string entry = console->BrowseHistory(direction);
    // Edits go through ImGui's helpers, which keep the cursor, the text length and the changed
    // flag in step with the buffer.
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, entry.c_str());
    return 0;
}

}  // namespace

ImGuiDebugOverlay::ImGuiDebugOverlay(SDL_Window* window) : _window(window) {
    // Here only to remember the caller's context: the new one is made current by hand below, and
    // the caller's returns when the constructor ends.
    CurrentContext keep(nullptr);
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the console's window is worth keeping between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "tanglo_gles3";
    // Attaches to the context that is current, so it has to follow SetCurrentContext. Without a
    // window, Frame fills in the display size itself.
    if (_window) ImGui_ImplSDL2_InitForOpenGL(_window, SDL_GL_GetCurrentContext());
    _renderer = std::make_unique<ImDrawRenderer>();
    if (!_renderer->ready())
        Debug::LogError("Debug console: its shaders did not build: " + _renderer->error());
}

// Takes things down in reverse, with the overlay's context current for the SDL backend's shutdown.
// CurrentContext would not do here: if the caller's context were this one, it would make a
// destroyed context current again.
ImGuiDebugOverlay::~ImGuiDebugOverlay() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    _renderer.reset();
    if (_window) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

// Returns true when the console has taken the event. The toggle keys and the finger tap are
// watched even while it is hidden, as they are what opens it; ImGui sees events only while it is
// visible.
bool ImGuiDebugOverlay::HandleEvent(DebugConsole& console, const void* nativeEvent) {
    if (!nativeEvent || !console.started()) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(nativeEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
            // Scancodes name the key's place on the keyboard, so the toggle works under any
            // layout.
            if (e.key.keysym.scancode == SDL_SCANCODE_F1 ||
                e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
                // A held key toggles once; its repeats are still taken.
                if (!e.key.repeat) {
                    console.Toggle();
                    _focusPrompt = console.visible();
                }
                // The backquote also arrives as typed text; it is not meant
                // for the prompt.
                _swallowBackquote = e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
                return true;
            }
            break;
        case SDL_TEXTINPUT:
            if (_swallowBackquote && std::strcmp(e.text.text, "`") == 0) {
                _swallowBackquote = false;
                return true;
            }
            break;
        case SDL_FINGERDOWN:
            // SDL's milliseconds become seconds: 1500 is passed as 1.5.
            _threeFingers.FingerDown(static_cast<int64_t>(e.tfinger.fingerId),
                                     e.tfinger.timestamp / 1000.0);
            break;
        case SDL_FINGERUP:
            if (_threeFingers.FingerUp(static_cast<int64_t>(e.tfinger.fingerId),
                                       e.tfinger.timestamp / 1000.0)) {
                console.Toggle();
                _focusPrompt = console.visible();
            }
            // The game still needs to see its fingers lift.
            return false;
        default:
            break;
    }
    if (!console.visible() || !_window) return false;

    CurrentContext keep(_context);
    ImGui_ImplSDL2_ProcessEvent(&e);
    // ImGui works out the WantCapture flags when a frame begins, so the answers below reflect the
    // latest frame, not this event.
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

// Rebuilds the atlas and the style when the size has moved by half a pixel or more. _fontPixels
// starts at 0, so the first frame always builds. Call it before ImGui::NewFrame, since the atlas
// is locked while a frame is open.
void ImGuiDebugOverlay::EnsureFonts(float pixelSize) {
    if (std::fabs(pixelSize - _fontPixels) < 0.5f) return;
    _fontPixels = pixelSize;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::error_code ec;
    bool loaded = false;
    // The game's own font, so the log's Chinese lines read too.
    if (std::filesystem::is_regular_file(TANGLO_FONT_FILE, ec)) {
        ImFontConfig config;
        // One sample per pixel keeps the atlas small, which matters with thousands of Chinese
        // glyphs.
        config.OversampleH = 1;
        config.OversampleV = 1;
        ImFontGlyphRangesBuilder ranges;
        // BuildRanges appends, so the ranges of an earlier size go first.
        _glyphs.clear();
        ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
        ranges.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        ranges.BuildRanges(&_glyphs);
        loaded = io.Fonts->AddFontFromFileTTF(TANGLO_FONT_FILE, pixelSize, &config, _glyphs.Data) !=
                 nullptr;
    }
    if (!loaded) {
        ImFontConfig config;
        config.SizePixels = pixelSize;
        io.Fonts->AddFontDefault(&config);
    }
    // Starts from a fresh style because ScaleAllSizes multiplies in place; scaling the live one
    // would compound with each font change. At 26 pixels the factor is 2 and the window rounding
    // becomes 20.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 10.f;
    style.FrameRounding = 6.f;
    style.ScaleAllSizes(pixelSize / kBaseFontPixels);
    ImGui::GetStyle() = style;
    if (_renderer->ready()) _renderer->UploadFonts();
}

// Begins an ImGui frame and lays the console out in it, but leaves the frame open: Draw ends it
// with ImGui::Render, Settle with ImGui::EndFrame. The caller must have made _context current.
void ImGuiDebugOverlay::Frame(DebugConsole& console, int width, int height, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    if (_window) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
    }
    // A positive dt replaces the time the SDL backend measured; the fallback below keeps the step
    // above zero, as ImGui requires.
    if (dt > 0) io.DeltaTime = dt;
    if (io.DeltaTime <= 0) io.DeltaTime = 1.f / 60.f;
    float scale = std::max(1.f, io.DisplayFramebufferScale.y);
    // A line of the log about a 34th of the screen's short side, so it
    // reads on a phone as on a desktop window.
    float side = std::min(io.DisplaySize.x, io.DisplaySize.y * 0.5625f);
    // Size in framebuffer pixels. A 1080 x 1920 display at scale 1 has side 1080, and 1080 / 34
    // rounds to 32. A 390 x 844 one at scale 3 gives 11.5, raised to 13, so 39.
    float pixels = std::round(std::clamp(side / 34.f, 13.f, 48.f) * scale);
    EnsureFonts(pixels);
    // Glyphs are rasterised at framebuffer resolution and shrunk back to display units, so they
    // stay sharp: 39 pixels at scale 3 are laid out as 13 units.
    io.FontGlobalScale = 1.f / scale;
    ImGui::NewFrame();
    Layout(console);
}

void ImGuiDebugOverlay::Layout(DebugConsole& console) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    float margin = std::round(ImGui::GetFontSize() * 0.6f);
    ImGui::SetNextWindowPos(ImVec2(view->WorkPos.x + margin, view->WorkPos.y + margin));
    ImGui::SetNextWindowSize(
        ImVec2(view->WorkSize.x - 2 * margin, std::round(view->WorkSize.y * 0.55f)));
    ImGui::SetNextWindowBgAlpha(0.95f);
    bool open = true;
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Debug console", &open, flags)) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted("Filter");
        ImGui::SameLine();
        // Measured ahead so that the filter field can take the rest of the row and leave room for
        // the button.
        float clearWidth = ImGui::CalcTextSize("Clear").x + ImGui::GetStyle().FramePadding.x * 2;
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - clearWidth -
                                ImGui::GetStyle().ItemSpacing.x);
        ImGui::InputTextWithHint("##filter", "text the shown lines contain", _filter,
                                 sizeof _filter);
        // Copied on every frame the window is laid out, so the field decides the filter and a
        // value set elsewhere is replaced.
        console.filter = _filter;
        ImGui::SameLine();
        if (ImGui::Button("Clear")) console.Clear();
        ImGui::Separator();

        // Room kept below the log for the separator and the prompt; a negative child height means
        // all but that much.
        float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
        ImGui::BeginChild("log", ImVec2(0, -footer), false);
        // Zero wraps at the pane's right edge.
        ImGui::PushTextWrapPos(0.f);
        for (const DebugConsole::Line& line : console.Lines()) {
            if (!console.Matches(line)) continue;
            ImGui::PushStyleColor(ImGuiCol_Text, LineColor(line));
            ImGui::TextUnformatted(line.text.c_str());
            ImGui::PopStyleColor();
        }
        ImGui::PopTextWrapPos();
        // New lines scroll the pane down, unless the reader has scrolled up.
        if (console.lineCount() != _seenLines &&
            ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - ImGui::GetFontSize() * 4)
            ImGui::SetScrollHereY(1.f);
        // Updated even when the pane did not scroll, so lines that came while the reader was
        // further up do not pull it down later.
        _seenLines = console.lineCount();
        ImGui::EndChild();
        ImGui::Separator();

        ImGui::SetNextItemWidth(-1.f);
        ImGuiInputTextFlags promptFlags =
            ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
        bool refocus = _focusPrompt;
        // Cleared as it is read, so focus is asked for once per opening and the reader can then
        // click into the filter.
        _focusPrompt = false;
        if (ImGui::InputTextWithHint("##prompt", "command (help lists them)", _prompt,
                                     sizeof _prompt, promptFlags, PromptCallback, &console)) {
            // Reached only on Enter, which also ends editing; hence the cleared buffer and the new
            // request for focus, ready for the next command.
            console.Execute(_prompt);
            _prompt[0] = '\0';
            refocus = true;
        }
        ImGui::SetItemDefaultFocus();
        // -1 means the item just submitted, the prompt, so this has to come after it.
        if (refocus) ImGui::SetKeyboardFocusHere(-1);
    }
    // End has to match Begin even when Begin returned false.
    ImGui::End();
    // Begin clears `open` when the window's close button is pressed.
    if (!open) console.SetVisible(false);
}

// Stops only text input it started itself: if it was already active, perhaps for a field of the
// game, the flag stays false and it is left alone.
void ImGuiDebugOverlay::FollowTextInput(bool wanted) {
    if (!_window) return;
    if (wanted && !_startedTextInput && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        _startedTextInput = true;
    } else if (!wanted && _startedTextInput) {
        SDL_StopTextInput();
        _startedTextInput = false;
    }
}

void ImGuiDebugOverlay::Draw(DebugConsole& console, int width, int height, float dt) {
    if (!console.visible() || width <= 0 || height <= 0) {
        // Hands back text input when the console is hidden with its prompt still active.
        FollowTextInput(false);
        return;
    }
    CurrentContext keep(_context);
    Frame(console, width, height, dt);
    ImGui::Render();
    if (_renderer->ready()) _renderer->Render(ImGui::GetDrawData(), width, height);
    FollowTextInput(ImGui::GetIO().WantTextInput);
}

// Lays out three whole frames without drawing, so that window sizes and the log's scroll position
// have settled before the first Draw.
void ImGuiDebugOverlay::Settle(DebugConsole& console, int width, int height) {
    if (!console.visible() || width <= 0 || height <= 0) return;
    CurrentContext keep(_context);
    for (int i = 0; i < 3; ++i) {
        Frame(console, width, height, 1.f / 60.f);
        ImGui::EndFrame();
    }
}

}  // namespace tanglo
