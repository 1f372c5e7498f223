// The debug console drawn with Dear ImGui over the game: a window along the
// top of the screen with the log pane, its filter and the prompt. With an
// SDL window it takes the window's events through ImGui's SDL2 backend;
// without one (offscreen screenshots) it is only drawn.
#pragma once

#include <imgui.h>

#include <memory>
#include <string>

#include "platform/input/MultiFingerTap.h"
#include "platform/sdk/IDebugOverlay.h"

struct SDL_Window;

namespace tanglo {

class ImDrawRenderer;

class ImGuiDebugOverlay : public IDebugOverlay {
public:
    // `window` may be null. Needs the GL context current.
    explicit ImGuiDebugOverlay(SDL_Window* window);
    ~ImGuiDebugOverlay() override;

    bool HandleEvent(DebugConsole& console, const void* nativeEvent) override;
    void Draw(DebugConsole& console, int width, int height, float dt) override;

    // ImGui sizes a new window over its first frames.
    void Settle(DebugConsole& console, int width, int height) override;

private:
    void Frame(DebugConsole& console, int width, int height, float dt);
    void Layout(DebugConsole& console);
    void EnsureFonts(float pixelSize);
    void FollowTextInput(bool wanted);

    ImGuiContext* _context = nullptr;
    SDL_Window* _window = nullptr;
    std::unique_ptr<ImDrawRenderer> _renderer;
    float _fontPixels = 0;
    // The glyph ranges the atlas is built from; ImGui reads them late.
    ImVector<ImWchar> _glyphs;
    char _prompt[512] = {};
    char _filter[128] = {};
    uint64_t _seenLines = 0;
    bool _focusPrompt = true;
    bool _swallowBackquote = false;
    // The window's text input was switched on for the prompt (the game
    // keeps it off unless one of its fields has focus).
    bool _startedTextInput = false;
    MultiFingerTap _threeFingers{3};
};

}  // namespace tanglo
