// Touches from SDL: the mouse is finger 0 (button down is Began, motion
// while down Moved, no motion Stationary, up Ended), real touch-screen
// fingers feed the same input, and Escape or the phone's back key is the
// back key; while a text field has focus, typed and IME text, backspace and
// enter go to it. Events are queued as they arrive and handed out one step per
// frame, so a quick click still shows its Began and its Ended.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    struct Step {
        TouchPhase phase;
        Vector2 position;
    };
    struct Finger {
        std::deque<Step> pending;
        bool down = false;      // after the queued steps
        Vector2 position{0.f};  // last reported
        Vector2 latest{0.f};    // after the queued steps
    };
    // Where each source's finger lives: the mouse, or an SDL finger id.
    using SourceKey = std::optional<SDL_FingerID>;  // none = the mouse

    int SlotFor(const SourceKey& key, bool allocate);
    void Press(const SourceKey& key, Vector2 position);
    void Move(const SourceKey& key, Vector2 position);
    void Release(const SourceKey& key, Vector2 position, TouchPhase phase = TouchPhase::Ended);

    int _windowWidth = 1, _windowHeight = 1, _pixelWidth = 1, _pixelHeight = 1;
    std::map<int, Finger> _fingers;   // by finger id, lowest first
    std::map<SourceKey, int> _slots;  // source -> finger id while down
    bool _backPending = false;
    bool _textInputActive = false;
    std::vector<TextEdit> _edits;
    std::string _composition;
};

}  // namespace tanglo
