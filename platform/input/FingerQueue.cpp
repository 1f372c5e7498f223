/*
 * Turns window events that arrive at any moment into at most one touch step per finger for each
 * Poll. Press, Move and Release append to a finger's queue, and Poll takes one step off the front
 * of each, so a press and release between two frames come out as Began, then Ended a frame later.
 */
#include "platform/input/FingerQueue.h"

namespace tanglo {

int FingerQueue::SlotFor(SourceKey key, bool allocate) {
    auto it = _slots.find(key);
    if (it != _slots.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    // A released source has lost its slot, but its finger may still have steps queued; handing out
    // that id now would mix two touches in one queue.
    auto busy = [&](int f) {
        for (auto& [k, v] : _slots)
            if (v == f) return true;
        auto fit = _fingers.find(f);
        return fit != _fingers.end() && (fit->second.down || !fit->second.pending.empty());
    };
    while (busy(id)) ++id;
    _slots[key] = id;
    return id;
}

void FingerQueue::Press(SourceKey key, Vector2 p) {
    if (_slots.count(key)) return;
    int id = SlotFor(key, true);
    Finger& f = _fingers[id];
    f.pending.push_back({TouchPhase::Began, p});
    f.down = true;
    f.latest = p;
}

void FingerQueue::Move(SourceKey key, Vector2 p) {
    int id = SlotFor(key, false);
    if (id < 0) return;
    Finger& f = _fingers[id];
    // Several motions within one frame are one move to the last place.
    if (!f.pending.empty() && f.pending.back().phase == TouchPhase::Moved)
        f.pending.back().position = p;
    else
        f.pending.push_back({TouchPhase::Moved, p});
    f.latest = p;
}

void FingerQueue::Release(SourceKey key, Vector2 p, TouchPhase phase) {
    int id = SlotFor(key, false);
    if (id < 0) return;
    Finger& f = _fingers[id];
    f.pending.push_back({phase, p});
    f.down = false;
    f.latest = p;
    _slots.erase(key);
}

void FingerQueue::CancelAll() {
    // Release erases from _slots, so the loop walks a copy.
    auto slots = _slots;
    for (auto& [key, id] : slots) Release(key, _fingers[id].latest, TouchPhase::Canceled);
}

bool FingerQueue::Idle() const {
    for (auto& [id, f] : _fingers)
        if (f.down || !f.pending.empty()) return false;
    return true;
}

InputFrame FingerQueue::Poll() {
    InputFrame frame;
    frame.backKeyDown = _backPending;
    _backPending = false;
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        Finger& f = it->second;
        if (f.pending.empty()) {
            // The final step went out in an earlier poll, so the finger is dropped without another
            // report.
            if (!f.down) {
                it = _fingers.erase(it);
                continue;
            }
            frame.touches.push_back({it->first, f.position, Vector2(0.f), TouchPhase::Stationary});
            ++it;
            continue;
        }
        Step s = f.pending.front();
        f.pending.pop_front();
        // Measured from the last reported place, so merged moves keep their full distance:
        // reported at x 10, moved to 14 and then 20, gives 10.
        Vector2 delta = s.phase == TouchPhase::Began ? Vector2(0.f) : s.position - f.position;
        f.position = s.position;
        frame.touches.push_back({it->first, s.position, delta, s.phase});
        ++it;
    }
    return frame;
}

}  // namespace tanglo
