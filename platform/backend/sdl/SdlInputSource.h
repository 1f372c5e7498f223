// Touches from SDL: the mouse is finger 0 (button down is Began, motion
// while down Moved, no motion Stationary, up Ended), real touch-screen
// fingers feed the same input, and Escape or the phone's back key is the
// back key; while a text field has focus, typed and IME text, backspace and
// enter go to it. Events are queued as they arrive and handed out one step per
// frame, so a quick click still shows its Began and its Ended.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/FingerQueue.h"
#include "platform/input/InputSource.h"

namespace tanglo {

class SdlInputSource : public InputSource {
public:
    // The window's size in SDL's coordinates and in drawable pixels (they
    // differ on high-DPI screens); positions are reported in pixels with
    // the origin at the bottom-left.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Takes one SDL event; anything not about touches or the back key is
    // ignored. Needs no SDL initialisation, so it is testable headless.
    void HandleEvent(const SDL_Event& event);
    InputFrame Poll() override;
    // Starts or stops SDL's text input (and the IME) when SDL's video is
    // up; typing is reported only while active.
    void SetTextInputActive(bool active) override;

    // Ends every finger as Canceled (the window lost focus mid-drag).
    void CancelAll();
    // No finger down and nothing queued.
    bool Idle() const;

    Vector2 ToPixels(float windowX, float windowY) const;

private:
    // The mouse's key, far from any id SDL gives a finger.
    static constexpr FingerQueue::SourceKey kMouse = INT64_MIN;

    int _windowWidth = 1, _windowHeight = 1, _pixelWidth = 1, _pixelHeight = 1;
    FingerQueue _queue;
    bool _textInputActive = false;
    std::vector<TextEdit> _edits;
    std::string _composition;
};

}  // namespace tanglo
