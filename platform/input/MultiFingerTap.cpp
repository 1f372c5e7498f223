/*
 * Collects the fingers that are down into one gesture, which starts with the first finger and is
 * judged when the last one lifts.
 */
#include "platform/input/MultiFingerTap.h"

namespace tanglo {

void MultiFingerTap::FingerDown(int64_t finger, double time) {
    if (_down.empty()) {
        _firstDown = time;
        _armed = false;
        _spoilt = false;
    }
    _down.insert(finger);
    int count = static_cast<int>(_down.size());
    if (count == _fingers) _armed = true;
    // A fourth finger is some other gesture.
    if (count > _fingers) _spoilt = true;
}

bool MultiFingerTap::FingerUp(int64_t finger, double time) {
    if (!_down.erase(finger)) return false;
    if (!_down.empty()) return false;
    // First down at 0 and last lift at 0.5 passes; a lift at 0.7 fails.
    return _armed && !_spoilt && time - _firstDown <= MaxSeconds;
}

}  // namespace tanglo
