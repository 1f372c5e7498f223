// Deferred calls owned by a component: after a delay, repeated, next frame,
// end of frame, next physics step, after an asynchronous operation. Each is
// a routine on the world's runner, so it ends at once when its owner is
// disabled, deactivated or destroyed, and its pending call never happens.
//
// The first step runs inside the scheduling call: a delay of 0 or less, or
// a repetition with start delay 0, calls before the call returns. An owner
// that is not active and enabled cannot own a run: nothing is scheduled and
// the handle is empty.
//
// Repetition (RunRepeated and its variants), after the start delay: call
// (or run one nested routine to its end), then wait `interval` if it is
// above 0; again. A repeatCount of 0 or more does this that many times and
// ends one interval after the last call (0: nothing is called); with an
// interval of 0 or less the counted calls follow each other at once. A
// negative repeatCount repeats until stopped; with an interval of 0 or less
// such an endless run calls once per frame, since it could never yield
// otherwise.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace tanglo {

class CorvelScheduler {
public:
    using Action = std::function<void()>;

    static RoutineHandle RunDelayed(Component& owner, float delaySeconds, Action func);
    static RoutineHandle RunDelayedRoutine(Component& owner, float delaySeconds,
                                           RoutineFactory func);
    static RoutineHandle RunRepeated(Component& owner, float startDelay, float interval,
                                     Action func, int repeatCount);
    static RoutineHandle RunRepeatedRoutine(Component& owner, float startDelay, float interval,
                                            RoutineFactory func, int repeatCount);

    // After this frame has been rendered (the end-of-frame phase).
    static RoutineHandle RunAtTheEndOfTheFrame(Component& owner, RoutineFactory func);
    // Never within the frame it is scheduled in. Takes an action or a
    // routine factory; which one is told by what the callable returns.
    template <class F>
    requires std::invocable<F&>
    static RoutineHandle RunNextFrame(Component& owner, F&& func) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            return RunNextFrameAction(owner, Action(std::forward<F>(func)));
        else
            return RunNextFrameRoutine(owner, RoutineFactory(std::forward<F>(func)));
    }
    // With the next physics step, after its FixedUpdates.
    static RoutineHandle RunNextFixedFrame(Component& owner, Action func);
    // Once `op` has completed; at once if it already has (or is null).
    static RoutineHandle AfterAsyncOperation(Component& owner, AsyncOperationPtr op, Action func);

    // The same in real time, which a time scale of 0 does not stop.
    static RoutineHandle RunDelayedRealtime(Component& owner, float delaySeconds, Action func);
    static RoutineHandle RunDelayedRoutineRealtime(Component& owner, float delaySeconds,
                                                   RoutineFactory func);
    static RoutineHandle RunRepeatedRealtime(Component& owner, float startDelay, float interval,
                                             Action func, int repeatCount);
    static RoutineHandle RunRepeatedRoutineRealtime(Component& owner, float startDelay,
                                                    float interval, RoutineFactory func,
                                                    int repeatCount);

    // Ends the run now; its pending call never happens. A finished or empty
    // handle is fine.
    static void Stop(const RoutineHandle& handle);
    // Ends every routine the owner runs, scheduled here or not.
    static void Stop(Component& owner);

private:
    static RoutineHandle RunNextFrameAction(Component& owner, Action func);
    static RoutineHandle RunNextFrameRoutine(Component& owner, RoutineFactory func);
};

}  // namespace tanglo
