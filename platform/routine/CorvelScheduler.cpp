/*
 * Builds every deferred call as a routine whose closure is called once per step and returns the
 * Wait that decides when the next step comes; Wait::Done ends it. Delayed and repeated calls share
 * the Run state machine, while calls tied to a frame, physics step or operation go through After,
 * which waits once and then acts. The public methods only choose between these, fill in either an
 * action or a routine factory, and pick the clock. Progress lives in shared state that the closure
 * points to.
 */
#include "platform/routine/CorvelScheduler.h"

#include <memory>

namespace tanglo {

namespace {

Wait Delay(double seconds, bool realtime) {
    return realtime ? Wait::RealSeconds(seconds) : Wait::Seconds(seconds);
}

// The runner goes straight on to the next step when the awaited operation
// is missing; between the steps it still checks the owner and stop requests,
// which a loop inside one step would not.
Wait Immediately() {
    return Wait::For(AsyncOperationPtr());
}

// Runs a fresh routine from the factory to its end; an empty one ends at once.
Wait Nested(const RoutineFactory& factory) {
    Routine r = factory ? factory() : Routine();
    return r ? Wait::For(std::move(r)) : Immediately();
}

// One step machine for every delayed and repeated run: an optional start
// delay, then `count` bodies (endless when negative) spaced by `interval`.
struct Run {
    // Names what the next Step call has to do. It is advanced before each wait is returned and
    // before the action or factory is called, so no step is repeated when the routine resumes.
    enum class Phase { Begin, Body, AfterBody, Done };
    double startDelay = 0;
    double interval = 0;
    int count = 1;
    bool realtime = false;
    CorvelScheduler::Action action;
    RoutineFactory factory;  // used instead of action when set
    // Bodies begun, not finished: it goes up before the call.
    int started = 0;
    Phase phase = Phase::Begin;

    // With startDelay 1, interval 2 and count 2, the first step waits 1 second, the second calls
    // and waits 2, the third calls and waits 2, and the fourth finds started at 2 and ends. The
    // calls fall at about 1 and 3 seconds and the run ends at about 5.
    Wait Step() {
        switch (phase) {
            case Phase::Begin:
                phase = Phase::Body;
                if (startDelay > 0) return Delay(startDelay, realtime);
                // Without a start delay the first body belongs to this same step, with no wait
                // before it.
                [[fallthrough]];
            case Phase::Body:
                // Checked before the body, so a count of 0 ends without a call. A negative count
                // skips the check and never ends here.
                if (count >= 0 && started >= count) {
                    phase = Phase::Done;
                    return Wait::Done();
                }
                ++started;
                phase = Phase::AfterBody;
                // Returning here leaves AfterBody for the next step, which comes when the nested
                // routine has ended. The interval is thus measured from its end, not its start. An
                // action instead falls through and its interval starts at once.
                if (factory) return Nested(factory);
                if (action) action();
                [[fallthrough]];
            case Phase::AfterBody:
                phase = Phase::Body;
                if (interval > 0) return Delay(interval, realtime);
                if (count < 0) return Wait::NextFrame();
                return Immediately();
            case Phase::Done:
                break;
        }
        return Wait::Done();
    }
};

RoutineHandle StartRun(Component& owner, std::shared_ptr<Run> run) {
    // A call inside Step may end the owner, which frees this routine and its
    // lambda while Step still runs: the step holds its own reference.
    return StartRoutine(owner, [run = std::move(run)]() {
        std::shared_ptr<Run> keep = run;
        return keep->Step();
    });
}

RoutineHandle Delayed(Component& owner, float delay, CorvelScheduler::Action action,
                      RoutineFactory factory, bool realtime) {
    auto run = std::make_shared<Run>();
    run->startDelay = delay;
    // After the one call, Step returns Immediately, and the next step finds started at 1 and ends
    // the run.
    run->count = 1;
    run->realtime = realtime;
    run->action = std::move(action);
    run->factory = std::move(factory);
    // A single call needs no trailing wait: the run ends with its call.
    run->interval = 0;
    return StartRun(owner, std::move(run));
}

RoutineHandle Repeated(Component& owner, float startDelay, float interval,
                       CorvelScheduler::Action action, RoutineFactory factory, int repeatCount,
                       bool realtime) {
    auto run = std::make_shared<Run>();
    run->startDelay = startDelay;
    run->interval = interval;
    // Step tests only the sign of a negative count, so all of them mean the same endless run.
    run->count = repeatCount < 0 ? -1 : repeatCount;
    run->realtime = realtime;
    run->action = std::move(action);
    run->factory = std::move(factory);
    return StartRun(owner, std::move(run));
}

// Waits for `first`, then calls the action or runs the routine once.
RoutineHandle After(Component& owner, Wait first, CorvelScheduler::Action action,
                    RoutineFactory factory) {
    // The lambda is not mutable, so its captures are const. The counter and the wait sit behind
    // pointers so that one can be advanced and the other moved from.
    auto step = std::make_shared<int>(0);
    auto waitFirst = std::make_shared<Wait>(std::move(first));
    return StartRoutine(
        owner, [step, waitFirst, action = std::move(action), factory = std::move(factory)]() {
            // The counter moves on before anything is returned or called, so the wait is moved out
            // just once and the body is entered just once.
            switch ((*step)++) {
                case 0:
                    return std::move(*waitFirst);
                case 1:
                    // The factory is not called until the first wait is over. Its routine then
                    // runs as a nested wait, and the step after that reaches the default case and
                    // ends.
                    if (factory) return Nested(factory);
                    if (action) action();
                    return Wait::Done();
                default:
                    return Wait::Done();
            }
        });
}

}  // namespace

RoutineHandle CorvelScheduler::RunDelayed(Component& owner, float delaySeconds, Action func) {
    return Delayed(owner, delaySeconds, std::move(func), nullptr, false);
}

RoutineHandle CorvelScheduler::RunDelayedRoutine(Component& owner, float delaySeconds,
                                                 RoutineFactory func) {
    return Delayed(owner, delaySeconds, nullptr, std::move(func), false);
}

RoutineHandle CorvelScheduler::RunRepeated(Component& owner, float startDelay, float interval,
                                           Action func, int repeatCount) {
    return Repeated(owner, startDelay, interval, std::move(func), nullptr, repeatCount, false);
}

RoutineHandle CorvelScheduler::RunRepeatedRoutine(Component& owner, float startDelay,
                                                  float interval, RoutineFactory func,
                                                  int repeatCount) {
    return Repeated(owner, startDelay, interval, nullptr, std::move(func), repeatCount, false);
}

// The factory itself also runs at the end of the frame, so whatever it reads or captures is taken
// then and not at scheduling time.
RoutineHandle CorvelScheduler::RunAtTheEndOfTheFrame(Component& owner, RoutineFactory func) {
    return After(owner, Wait::EndOfFrame(), nullptr, std::move(func));
}

RoutineHandle CorvelScheduler::RunNextFrameAction(Component& owner, Action func) {
    return After(owner, Wait::NextFrame(), std::move(func), nullptr);
}

RoutineHandle CorvelScheduler::RunNextFrameRoutine(Component& owner, RoutineFactory func) {
    return After(owner, Wait::NextFrame(), nullptr, std::move(func));
}

RoutineHandle CorvelScheduler::RunNextFixedFrame(Component& owner, Action func) {
    return After(owner, Wait::FixedStep(), std::move(func), nullptr);
}

// The wait takes over this reference to the operation. A null one makes the runner go straight on,
// so func is then called without any wait.
RoutineHandle CorvelScheduler::AfterAsyncOperation(Component& owner, AsyncOperationPtr op,
                                                   Action func) {
    return After(owner, Wait::For(std::move(op)), std::move(func), nullptr);
}

RoutineHandle CorvelScheduler::RunDelayedRealtime(Component& owner, float delaySeconds,
                                                  Action func) {
    return Delayed(owner, delaySeconds, std::move(func), nullptr, true);
}

// The realtime flag covers only the delay made here; waits inside the nested routine keep
// whichever clock they name themselves.
RoutineHandle CorvelScheduler::RunDelayedRoutineRealtime(Component& owner, float delaySeconds,
                                                         RoutineFactory func) {
    return Delayed(owner, delaySeconds, nullptr, std::move(func), true);
}

RoutineHandle CorvelScheduler::RunRepeatedRealtime(Component& owner, float startDelay,
                                                   float interval, Action func, int repeatCount) {
    return Repeated(owner, startDelay, interval, std::move(func), nullptr, repeatCount, true);
}

// The factory is called anew for each repetition, so it must return a fresh routine every time.
// Start delay and interval both use real time.
RoutineHandle CorvelScheduler::RunRepeatedRoutineRealtime(Component& owner, float startDelay,
                                                          float interval, RoutineFactory func,
                                                          int repeatCount) {
    return Repeated(owner, startDelay, interval, nullptr, std::move(func), repeatCount, true);
}

// The handle refers to its state weakly, so a state already freed counts as finished. The runner
// is reachable only through the owner's world; once the owner is gone, the routine is stopped
// through the handle alone.
void CorvelScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->finished) return;
    if (Component* owner = state->owner.Get())
        owner->world().Service<RoutineRunner>().Stop(handle);
    else
        StopRoutine(handle);
}

// No list of runs is kept in this class, so the runner finds them by their owner.
void CorvelScheduler::Stop(Component& owner) {
    owner.world().Service<RoutineRunner>().StopAll(owner);
}

}  // namespace tanglo
