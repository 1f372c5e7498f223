/*
 * Keeps a tween's playhead and turns it into subclass calls and callbacks. Goto counts re-entry in
 * _depth and hands over to GotoNow, which clamps the time, runs Startup once, works out loop and
 * progress, calls Apply and fires what is due. CanGoOn is asked again after calls into other code,
 * since those may kill the tween or destroy its target. Complete ends the tween early, or waits
 * for a running update to unwind.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tanglo {

Tween::Tween(double duration, Ease ease) : _duration(duration > 0 ? duration : 0), _ease(ease) {}

void Tween::SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
}

void Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void Tween::SetTarget(const Object* target) {
    _target = target;
    // Holding the shared life record lets CanGoOn see that the target is gone without following
    // _target.
    _targetLife = target ? target->Life() : nullptr;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(_duration);
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(_duration * _loops);
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, _time - _delay));
}

double Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + _duration * _loops;
}

bool Tween::CanGoOn() {
    if (_killed) return false;
    if (_targetLife && !_targetLife->alive) {
        _killed = true;
        return false;
    }
    return true;
}

void Tween::Fire(Callback& slot) {
    if (!slot) return;
    // The slot is emptied before the call, so finding it filled afterwards means the callback
    // installed a new one. The local copy keeps the function alive while it runs.
    Callback cb = std::move(slot);
    slot = nullptr;
    cb();
    // Put it back unless the callback installed a new one.
    if (!slot && !_released) slot = std::move(cb);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete();
        return;
    }
    _killed = true;
}

void Tween::Complete() {
    if (_killed) return;
    if (_depth > 0) {
        // Asked from one of its own callbacks: finish once the current update unwinds.
        _completeRequested = true;
        return;
    }
    CompleteNow();
}

void Tween::CompleteNow() {
    if (!CanGoOn()) return;
    ++_depth;
    if (_loops >= 0) {
        GotoNow(FullDuration());
    } else {
        // Endless: end the loop it is in.
        if (!_started) {
            _started = true;
            _time = _delay;
            Startup();
            if (CanGoOn()) Fire(_onStart);
        }
        int loopIndex = 0;
        if (_duration > 0)
            loopIndex = static_cast<int>(
                std::floor((std::max(0.0, _time - _delay) + kTimeSlack) / _duration));
        bool backwards = _loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        if (CanGoOn()) Apply(loopIndex, backwards ? 0.f : 1.f);
        if (CanGoOn()) Fire(_onUpdate);
        if (CanGoOn()) {
            ++_loopsDone;
            Fire(_onStepComplete);
        }
        if (CanGoOn()) {
            _completed = true;
            Fire(_onComplete);
        }
    }
    --_depth;
    // Set for a nested tween too, so its sequence skips it from now on, unlike one that reached
    // its end by playing.
    _killed = true;
}

void Tween::Goto(double time) {
    if (!CanGoOn()) return;
    ++_depth;
    GotoNow(time);
    --_depth;
    // Picks up a Complete requested by a callback. Waiting for depth 0 keeps it from running
    // inside a GotoNow that is still on the stack.
    if (_depth == 0 && _completeRequested && !_killed) {
        _completeRequested = false;
        CompleteNow();
    }
}

void Tween::GotoNow(double time) {
    const double full = FullDuration();
    const double t = std::clamp(time, 0.0, full);
    _time = t;

    if (t + kTimeSlack < _delay) {
        if (_started) {
            // A sequence rewound into the delay: show the start again.
            _loopsDone = 0;
            _completed = false;
            Apply(0, 0.f);
            if (CanGoOn()) Fire(_onUpdate);
        }
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        if (!CanGoOn()) return;
        Fire(_onStart);
        if (!CanGoOn()) return;
    }

    const bool endless = _loops < 0;
    bool atEnd = !endless && t + kTimeSlack >= full;
    int loopIndex;
    double local;
    // Handled apart because the general case divides by the duration; progress goes straight to 1.
    if (_duration <= 0) {
        loopIndex = endless ? 0 : _loops - 1;
        local = 1;
        atEnd = !endless;
    } else if (atEnd) {
        // Flooring at the very end would give _loops, one past the last loop index.
        loopIndex = _loops - 1;
        local = 1;
    } else {
        const double active = std::max(0.0, t - _delay);
        // With delay 1, duration 2 and t = 4.5, active is 3.5, the loop is 1 and local is 0.75,
        // which yoyo mirrors to 0.25. The slack lets a time just short of a boundary count as the
        // next loop.
        loopIndex = static_cast<int>(std::floor((active + kTimeSlack) / _duration));
        local = std::clamp((active - loopIndex * _duration) / _duration, 0.0, 1.0);
    }
    const int done = atEnd ? _loops : loopIndex;

    float p = static_cast<float>(local);
    if (_loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1.f - p;
    Apply(loopIndex, p);
    if (!CanGoOn()) return;
    Fire(_onUpdate);
    if (!CanGoOn()) return;

    if (done < _loopsDone) _loopsDone = done;  // rewound by a sequence
    // One long step can cross several loops: going from 0 done to 2 fires OnStepComplete twice.
    while (_loopsDone < done) {
        ++_loopsDone;
        Fire(_onStepComplete);
        if (!CanGoOn()) return;
    }
    if (!atEnd) {
        _completed = false;
        return;
    }
    if (_completed) return;
    _completed = true;
    Fire(_onComplete);
    // Inside a sequence a finished tween may still be rewound; alone it is done.
    if (!_nested) _killed = true;
}

void Tween::Release() {
    _released = true;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onStepComplete = nullptr;
    _onComplete = nullptr;
    ReleaseExtra();
}

}  // namespace tanglo
