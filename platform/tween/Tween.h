// The timeline every tween shares: a start delay, loops (restart, yoyo,
// incremental), callbacks, an optional target whose destruction ends the
// tween silently, and the play / pause / kill / complete controls.
// Subclasses only capture their start values and apply a progress.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Easing.h"

namespace tanglo {

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // odd loops play backwards (the ease mirrored in time)
    Incremental,  // every loop continues from where the previous one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings ---
    void SetEase(Ease ease) { _ease = ease; }
    // Only before the first loop; loops do not repeat it.
    void SetDelay(float seconds);
    // 1 (or 0) plays once; -1 (any negative) loops until killed.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value the tween starts from.
    void SetRelative(bool relative) { _relative = relative; }
    // Runs on unscaled frame time, so a time scale of 0 does not stop it.
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    // Kill-by-target finds the tween through this object; once the object
    // is destroyed the tween ends without touching anything again.
    void SetTarget(const Object* target);

    void OnStart(Callback cb) { _onStart = std::move(cb); }    // after the delay
    void OnUpdate(Callback cb) { _onUpdate = std::move(cb); }  // after every applied value
    void OnStepComplete(Callback cb) { _onStepComplete = std::move(cb); }  // end of each loop
    void OnComplete(Callback cb) { _onComplete = std::move(cb); }          // end of the last loop

    Ease ease() const { return _ease; }
    float delay() const { return static_cast<float>(_delay); }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    bool relative() const { return _relative; }
    bool unscaled() const { return _unscaled; }
    const Object* target() const { return _target; }

    // --- state ---
    // False once killed, completed or its target destroyed.
    bool IsActive() const { return !_killed && !(_targetLife && !_targetLife->alive); }
    bool IsPlaying() const { return IsActive() && _playing; }
    bool IsComplete() const { return _completed; }
    bool IsNested() const { return _nested; }
    bool HasStarted() const { return _started; }
    // Length without the delay; infinity for endless loops when loops count.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed() const;

    // --- control ---
    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    // Without complete: stops where it is, no callbacks. With complete: as Complete().
    // Killing a dead tween does nothing.
    void Kill(bool complete = false);
    // Jumps to the end, firing what is still due (OnStart, OnUpdate,
    // OnStepComplete, OnComplete), then ends. An endless tween ends at the
    // end of its current loop.
    void Complete();

    // --- driving, for the manager and sequences ---
    void Advance(double dt) { Goto(_time + dt); }
    // Moves the playhead to `time` (delay included) and applies the value there.
    void Goto(double time);
    // Delay plus every loop; infinity when endless.
    double FullDuration() const;
    // Drops callbacks and accessors of a finished tween, so lambdas that
    // captured its own handle do not keep it alive.
    void Release();

    // Frame time never moves further than this short of a boundary.
    static constexpr double kTimeSlack = 1e-6;

protected:
    Tween(double duration, Ease ease);
    // Called once, when the delay is over: read start values here.
    virtual void Startup() {}
    // p is the progress within the loop, already mirrored for yoyo loops.
    virtual void Apply(int loopIndex, float p) = 0;
    virtual void ReleaseExtra() {}

    float Eased(float p) const { return Easing::Evaluate(_ease, p); }
    bool incremental() const { return _loopType == LoopType::Incremental; }
    double duration() const { return _duration; }
    void SetDuration(double d) { _duration = d > 0 ? d : 0; }
    // False once killed; a tween whose target has gone is killed here.
    bool CanGoOn();
    // Calls a callback slot so that it may replace or clear itself safely.
    void Fire(Callback& slot);

private:
    friend class Sequence;
    friend class TweenManager;

    void GotoNow(double time);
    void CompleteNow();

    double _duration;
    double _delay = 0;
    double _time = 0;
    Ease _ease;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _relative = false;
    bool _unscaled = false;
    const Object* _target = nullptr;
    std::shared_ptr<ObjectLife> _targetLife;

    Callback _onStart, _onUpdate, _onStepComplete, _onComplete;

    bool _started = false;
    bool _playing = true;
    bool _killed = false;
    bool _completed = false;
    bool _nested = false;
    bool _released = false;
    bool _completeRequested = false;
    int _loopsDone = 0;
    int _depth = 0;        // > 0 while inside Goto (callbacks may re-enter)
    long _bornFrame = -1;  // the frame it was registered in
};

}  // namespace tanglo
