/*
 * Keeps the list of running tweens, advances them once per frame and then sweeps out the finished
 * ones. Kills only mark tweens, so the list shrinks in Sweep alone and loops may run callbacks
 * that add to it. Tweens placed in a sequence are skipped here and dropped at the next sweep, as
 * the sequence drives them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/tween/Sequence.h"

namespace tanglo {

TweenManager::~TweenManager() {
    // Handles may outlive the manager, so callbacks are dropped here; one that captured its own
    // handle would otherwise keep its tween alive.
    for (auto& t : _tweens) t->Release();
}

void TweenManager::Add(const std::shared_ptr<Tween>& t) {
    if (!t || t->_killed) return;
    t->_bornFrame = _world.time().frameCount;
    _tweens.push_back(t);
}

int TweenManager::Kill(const Object& target, bool complete) {
    int n = 0;
    // Only the tweens there now: completing one may start new ones (they land
    // at the end), and those are the caller's fresh intent, not old work.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = _tweens[i];
        if (t->_killed || t->_nested) continue;
        if (t->target() == &target) {
            t->Kill(complete);
            ++n;
        } else if (auto* s = dynamic_cast<Sequence*>(t.get())) {
            // Only the nested tweens count here; the sequence holding them plays on and is not
            // included.
            n += s->KillNested(&target, complete);
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = _tweens[i];
        if (t->_killed || t->_nested) continue;
        // A sequence counts as one, however many tweens it holds.
        t->Kill(complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (auto& t : _tweens) {
        if (!t->IsActive() || t->_nested) continue;
        if (t->target() == &target) return true;
        if (auto* s = dynamic_cast<const Sequence*>(t.get()); s && s->HasNestedTarget(&target))
            return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                             [](auto& t) { return t->IsActive() && !t->_nested; }));
}

size_t TweenManager::WaitingCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) {
        return t->IsPlaying() && !t->_nested && t->_time < t->_delay;
    }));
}

void TweenManager::OnTweens() {
    const TimeState& time = _world.time();
    // Tweens added while this runs wait for the next frame; nothing is
    // removed until the sweep, so indices and pointers stay valid.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer survives an Add from a callback: the vector may reallocate, but the
        // tween stays where it is and the list still owns it.
        Tween* t = _tweens[i].get();
        if (t->_killed || t->_nested || !t->_playing) continue;
        double dt = t->_unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (t->_bornFrame == time.frameCount) dt = 0;
        t->Advance(dt);
    }
    Sweep();
}

void TweenManager::Sweep() {
    auto done = [](const std::shared_ptr<Tween>& t) {
        // CanGoOn also marks a tween as killed when its target has gone, so paused tweens are
        // cleared out too.
        return t->_killed || t->_nested || !t->CanGoOn();
    };
    // Nested tweens leave the list unreleased, because their sequence still needs their callbacks.
    for (auto& t : _tweens)
        if (!t->_nested && done(t)) t->Release();
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), done), _tweens.end());
}

}  // namespace tanglo
