// Fingers as a window system reports them (press, move, release at any
// moment) turned into one step per finger per frame, so a quick tap still
// shows its Began and its Ended. Shared by the desktop and browser inputs.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/input/InputFrame.h"

namespace tanglo {

class FingerQueue {
public:
    // Who is pressing, as the window system names it: a mouse, a touch
    // point id. Finger ids are handed out lowest-free-first, so the first
    // finger down is touch 0 whatever it came from.
    using SourceKey = int64_t;

    // A press of a source already down is not a new touch and is ignored;
    // moves and releases of a source not down are ignored too.
    void Press(SourceKey key, Vector2 position);
    void Move(SourceKey key, Vector2 position);
    void Release(SourceKey key, Vector2 position, TouchPhase phase = TouchPhase::Ended);
    // Ends every finger as Canceled (the window lost focus mid-drag).
    void CancelAll();
    void PressBack() { _backPending = true; }

    // No finger down and nothing queued.
    bool Idle() const;
    InputFrame Poll();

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

    int SlotFor(SourceKey key, bool allocate);

    std::map<int, Finger> _fingers;   // by finger id, lowest first
    std::map<SourceKey, int> _slots;  // source -> finger id while down
    bool _backPending = false;
};

}  // namespace tanglo
