// The drawn front end of the debug console, over the game's frame: its log
// pane with a filter and its prompt with history. The desktop program has
// one (Dear ImGui); builds without one (the browser, a build configured
// without ImGui) simply have none, and the console still runs commands.
#pragma once

namespace tanglo {

class DebugConsole;

class IDebugOverlay {
public:
    virtual ~IDebugOverlay() = default;

    // One window event of the backend (an SDL_Event on desktop). True when
    // the console took it, so the game must not see it: typing at the
    // prompt, a click on the console's window. The toggles (F1, backquote,
    // a three-finger tap) are taken here too.
    virtual bool HandleEvent(DebugConsole& console, const void* nativeEvent) = 0;

    // Draws the console, when it is shown, over what the bound framebuffer
    // holds: `width` x `height` pixels, `dt` seconds since the last call.
    // Needs the GL context current.
    virtual void Draw(DebugConsole& console, int width, int height, float dt) = 0;

    // Lays the console out without drawing it, so that a single frame (a
    // screenshot) shows it as a running game would.
    virtual void Settle(DebugConsole& /*console*/, int /*width*/, int /*height*/) {}
};

}  // namespace tanglo
