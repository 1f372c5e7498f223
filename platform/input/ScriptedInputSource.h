// Touches played from a script, for tests and the headless sim. Each call
// queues one frame for one finger; a finger that is down and has nothing
// queued reports Stationary, so scripts only say what changes.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace tanglo {

class ScriptedInputSource : public InputSource {
public:
    // Queues `phase` at `position` for the finger: the first polled frame
    // after the finger's earlier queued frames reports it. Queuing rather
    // than overwriting keeps a Began and an Ended set between two frames
    // from swallowing each other.
    void SetTouch(TouchPhase phase, Vector2 position, int fingerId = 0);
    // Began, then Ended one frame later, at one place.
    void Tap(Vector2 position, int fingerId = 0);
    // Every finger that is down, or will be after its queued frames, ends
    // where it last was, after its queued frames.
    void LiftAll();
    // The back key goes down in the next polled frame only.
    void PressBack() { _backPending = true; }
    // Typing for the next polled frame, in call order; the field with
    // focus takes it.
    void Type(std::string utf8) { _edits.push_back({TextEdit::Kind::Text, std::move(utf8)}); }
    void Backspace() { _edits.push_back({TextEdit::Kind::Backspace, {}}); }
    void Submit() { _edits.push_back({TextEdit::Kind::Submit, {}}); }
    // The IME's unfinished word from the next frame on, until changed.
    void SetComposition(std::string utf8) { _composition = std::move(utf8); }
    void SetTextInputActive(bool active) override { _textInputActive = active; }
    bool textInputActive() const { return _textInputActive; }
    // Marks the finger's touches as over a UI control (or not) until
    // changed; the pointer-over-UI test then says true for them.
    void SetOverUI(int fingerId, bool overUI);

    InputFrame Poll() override;

    // Nothing queued and no finger down.
    bool Idle() const;

private:
    struct Step {
        TouchPhase phase;
        Vector2 position;
    };
    struct Finger {
        std::deque<Step> pending;
        bool down = false;
        Vector2 position{0.f};
    };

    std::map<int, Finger> _fingers;  // by finger id, so frames list them in order
    std::map<int, bool> _overUI;
    bool _backPending = false;
    std::vector<TextEdit> _edits;
    std::string _composition;
    bool _textInputActive = false;
};

}  // namespace tanglo
