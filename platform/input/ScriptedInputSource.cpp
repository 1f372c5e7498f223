/*
 * Plays queued touch steps back one per finger per Poll, filling the gaps with Stationary while a
 * finger is down. Typing and the back key are handed over once and cleared, while the composition
 * and the over-UI marks stay until changed.
 */
#include "platform/input/ScriptedInputSource.h"

#include <utility>

namespace tanglo {

void ScriptedInputSource::SetTouch(TouchPhase phase, Vector2 position, int fingerId) {
    _fingers[fingerId].pending.push_back({phase, position});
}

void ScriptedInputSource::Tap(Vector2 position, int fingerId) {
    SetTouch(TouchPhase::Began, position, fingerId);
    SetTouch(TouchPhase::Ended, position, fingerId);
}

void ScriptedInputSource::LiftAll() {
    for (auto& [id, f] : _fingers) {
        // The last queued step decides, since f.down only reflects what Poll has already reported.
        // After an unpolled Tap the queue ends in Ended, so nothing is added.
        bool downAfterQueue = f.pending.empty() ? f.down : !IsFinalPhase(f.pending.back().phase);
        if (!downAfterQueue) continue;
        Vector2 at = f.pending.empty() ? f.position : f.pending.back().position;
        f.pending.push_back({TouchPhase::Ended, at});
    }
}

void ScriptedInputSource::SetOverUI(int fingerId, bool overUI) {
    _overUI[fingerId] = overUI;
}

InputFrame ScriptedInputSource::Poll() {
    InputFrame frame;
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        auto& [id, f] = *it;
        Touch t;
        t.fingerId = id;
        if (!f.pending.empty()) {
            Step s = f.pending.front();
            f.pending.pop_front();
            t.phase = s.phase;
            t.position = s.position;
            // Still the state before this step, as f.down is updated below; a step for a finger
            // that was not down gets a zero delta.
            t.deltaPosition =
                f.down && s.phase != TouchPhase::Began ? s.position - f.position : Vector2(0.f);
            f.position = s.position;
            f.down = !IsFinalPhase(s.phase);
        } else if (f.down) {
            t.phase = TouchPhase::Stationary;
            t.position = f.position;
        } else {
            // Reached one poll after the final phase was reported, so the finger is missing from
            // this frame.
            it = _fingers.erase(it);
            continue;
        }
        frame.touches.push_back(t);
        if (auto o = _overUI.find(id); o != _overUI.end() && o->second)
            frame.fingersOverUI.push_back(id);
        ++it;
    }
    frame.backKeyDown = std::exchange(_backPending, false);
    frame.textEdits = std::exchange(_edits, {});
    frame.composition = _composition;
    return frame;
}

bool ScriptedInputSource::Idle() const {
    // True as soon as the last final phase has been polled, even though the finger's entry stays
    // until the next Poll.
    for (auto& [id, f] : _fingers)
        if (f.down || !f.pending.empty()) return false;
    return true;
}

}  // namespace tanglo
