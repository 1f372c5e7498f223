// What game code holds on to a tween: a shared handle with fluent setters
// that return the handle's own type, so chains keep their kind (a sequence
// handle stays a sequence handle). Every call on an empty or dead handle
// is a safe no-op; killing twice is fine.
#pragma once

#include <memory>

#include "platform/tween/Tween.h"

namespace tanglo {

template <class Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<Tween> t) : _tween(std::move(t)) {}

    Self& SetEase(Ease ease) {
        return Set([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetDelay(float seconds) {
        return Set([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetRelative(bool relative = true) {
        return Set([&](Tween& t) { t.SetRelative(relative); });
    }
    // true: plays on unscaled time, ignoring the time scale.
    Self& SetUpdate(bool unscaled) {
        return Set([&](Tween& t) { t.SetUnscaled(unscaled); });
    }
    Self& SetTarget(const Object& target) {
        return Set([&](Tween& t) { t.SetTarget(&target); });
    }
    Self& OnStart(Tween::Callback cb) {
        return Set([&](Tween& t) { t.OnStart(std::move(cb)); });
    }
    Self& OnUpdate(Tween::Callback cb) {
        return Set([&](Tween& t) { t.OnUpdate(std::move(cb)); });
    }
    Self& OnStepComplete(Tween::Callback cb) {
        return Set([&](Tween& t) { t.OnStepComplete(std::move(cb)); });
    }
    Self& OnComplete(Tween::Callback cb) {
        return Set([&](Tween& t) { t.OnComplete(std::move(cb)); });
    }
    Self& Pause() {
        return Set([](Tween& t) { t.Pause(); });
    }
    Self& Play() {
        return Set([](Tween& t) { t.Play(); });
    }

    void Kill(bool complete = false) const {
        if (_tween) _tween->Kill(complete);
    }
    void Complete() const {
        if (_tween) _tween->Complete();
    }

    bool IsActive() const { return _tween && _tween->IsActive(); }
    bool IsPlaying() const { return _tween && _tween->IsPlaying(); }
    bool IsComplete() const { return _tween && _tween->IsComplete(); }
    explicit operator bool() const { return IsActive(); }
    float Duration(bool includeLoops = true) const {
        return _tween ? _tween->Duration(includeLoops) : 0.f;
    }
    float Elapsed() const { return _tween ? _tween->Elapsed() : 0.f; }

    Tween* get() const { return _tween.get(); }
    const std::shared_ptr<Tween>& shared() const { return _tween; }
    template <class Other>
    bool operator==(const BasicTweenHandle<Other>& o) const {
        return _tween == o.shared();
    }

protected:
    template <class F>
    Self& Set(F&& f) {
        if (_tween && _tween->IsActive()) f(*_tween);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<Tween> _tween;
};

}  // namespace tanglo
