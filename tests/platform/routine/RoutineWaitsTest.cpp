/*
 * Checks when waiting routines resume and what ends them. Each test starts routines on owner
 * components, steps the world a fixed number of frames and looks at counters, a log or the frame
 * number noted on resuming. Because the first step runs inside StartRoutine, the expected counts
 * are one higher than the number of frames in which a routine resumes. Most steps capture test
 * locals by reference, so those locals must outlive the stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

namespace tanglo {
namespace {

struct Owner : Component {};

struct FrameLog : Component {
    // Must be set before the first frame is stepped, because both callbacks use it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

// A routine that waits once, then notes the frame it resumed in.
Routine WaitOnce(Wait wait, long& resumedIn, World& w) {
    auto first = std::make_shared<bool>(true);
    // The Wait is kept behind a shared_ptr because the lambda is not mutable: its captures are
    // const, but the object pointed to can still be moved from.
    auto pending = std::make_shared<Wait>(std::move(wait));
    return [first, pending, &resumedIn, &w]() -> Wait {
        if (*first) {
            *first = false;
            // Moves the wait out, which leaves nothing usable behind; the flag cleared just above
            // keeps this branch from running twice.
            return std::move(*pending);
        }
        resumedIn = w.time().frameCount;
        return Wait::Done();
    };
}

TEST(RoutineWaits, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        double timeScale;
        bool real;
        long expectFrame;  // -1: not within 120 frames
    };
    // A wait of 0.5 s takes 30 frames of 1/60 s. At scale 0.5 game time moves half as fast and
    // needs 60, at scale 2 it needs 15, and at scale 0 it never gets there, so resumed keeps its
    // initial -1.
    const Case cases[] = {
        {1.0, false, 30}, {0.5, false, 60}, {2.0, false, 15}, {0.0, false, -1},
        {1.0, true, 30},  {0.5, true, 30},  {0.0, true, 30},
    };
    for (const Case& c : cases) {
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        w.time().timeScale = c.timeScale;
        long resumed = -1;
        StartRoutine(o, WaitOnce(c.real ? Wait::RealSeconds(0.5) : Wait::Seconds(0.5), resumed, w));
        // The run must be longer than the largest expected frame, 60, or a late resume would look
        // like none.
        w.StepFrames(120);
        EXPECT_EQ(resumed, c.expectFrame)
            << "scale " << c.timeScale << (c.real ? " real" : " game");
    }
}

TEST(RoutineWaits, AFrameRunsRoutinesBeforeTweensAndEndOfFrameLast) {
    World w;
    std::vector<std::string> log;
    auto& frameLog = w.CreateNode("log").AddComponent<FrameLog>();
    frameLog.log = &log;
    auto& o = w.CreateNode("o").AddComponent<Owner>();
    float v = 0.f;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 10.f).OnUpdate([&] {
        log.push_back("tween");
    });
    auto waitThenLog = [&](Wait wait, std::string name) {
        auto first = std::make_shared<bool>(true);
        auto pending = std::make_shared<Wait>(std::move(wait));
        StartRoutine(o, [&log, first, pending, name]() -> Wait {
            if (*first) {
                *first = false;
                return std::move(*pending);
            }
            log.push_back(name);
            return Wait::Done();
        });
    };
    // Started before the next-frame routine yet expected after it, so the log order has to come
    // from the phase of the wait and not from the order of starting.
    waitThenLog(Wait::EndOfFrame(), "end of frame");
    waitThenLog(Wait::NextFrame(), "next frame");
    w.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "next frame", "tween", "LateUpdate",
                                             "end of frame"}));
}

TEST(RoutineWaits, StoppingAParentAlsoStopsTheRoutineItWaitsOn) {
    World w;
    auto& o = w.CreateNode("o").AddComponent<Owner>();
    int childSteps = 0, parentSteps = 0;
    auto h = StartRoutine(o, [&]() -> Wait {
        // A second parent step would raise the count to 2, so the later check for 1 proves that
        // stopping the child did not let the parent go on.
        if (parentSteps++ > 0) return Wait::Done();
        return Wait::For(Routine([&]() -> Wait {
            ++childSteps;
            return Wait::NextFrame();
        }));
    });
    w.StepFrames(2);
    // One child step runs inside StartRoutine, as soon as the parent returns its wait, and one
    // more in each of the two frames.
    EXPECT_EQ(childSteps, 3);
    StopRoutine(h);
    w.StepFrames(3);
    EXPECT_EQ(childSteps, 3);
    EXPECT_EQ(parentSteps, 1);
    EXPECT_EQ(w.Service<RoutineRunner>().RunningCount(), 0u);
}

TEST(RoutineWaits, NestedRoutinesHandBackWithinTheFrameTheyEnd) {
    World w;
    auto& o = w.CreateNode("o").AddComponent<Owner>();
    std::vector<std::string> log;
    auto leaf = [&]() -> Routine {
        auto step = std::make_shared<int>(0);
        // step is local to the factory call and is captured by value; log and w belong to the test
        // body and are captured by reference.
        return [&, step]() -> Wait {
            log.push_back("leaf " + std::to_string(w.time().frameCount));
            return (*step)++ == 0 ? Wait::NextFrame() : Wait::Done();
        };
    };
    auto middle = [&]() -> Routine {
        auto step = std::make_shared<int>(0);
        return [&, step]() -> Wait {
            if ((*step)++ == 0) return Wait::For(leaf());
            log.push_back("middle " + std::to_string(w.time().frameCount));
            return Wait::Done();
        };
    };
    auto top = std::make_shared<int>(0);
    auto h = StartRoutine(o, [&, top]() -> Wait {
        if ((*top)++ == 0) return Wait::For(middle());
        log.push_back("top " + std::to_string(w.time().frameCount));
        return Wait::Done();
    });
    w.StepFrames(3);
    // At frame 0 the start goes down through all three levels to the leaf. At frame 1 the leaf
    // ends, and middle and top both go on in that same frame instead of losing a frame per level.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf 0", "leaf 1", "middle 1", "top 1"}));
    EXPECT_FALSE(h.Running());
}

TEST(RoutineWaits, ARoutineMayStopItselfFromItsOwnStep) {
    World w;
    auto& o = w.CreateNode("o").AddComponent<Owner>();
    int steps = 0;
    RoutineHandle h;
    h = StartRoutine(o, [&]() -> Wait {
        // The first step runs before StartRoutine has returned, when h is still the default
        // handle. Stopping therefore waits for the second step, by which time h refers to this
        // routine. The NextFrame returned afterwards has no effect.
        if (++steps == 2) StopRoutine(h);
        return Wait::NextFrame();
    });
    w.StepFrames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.Running());
}

TEST(RoutineWaits, OnlyTheDisabledOwnersRoutinesEnd) {
    World w;
    auto& a = w.CreateNode("a").AddComponent<Owner>();
    auto& b = w.CreateNode("b").AddComponent<Owner>();
    int aSteps = 0, bSteps = 0;
    auto ha = StartRoutine(a, [&] {
        ++aSteps;
        return Wait::NextFrame();
    });
    auto hb = StartRoutine(b, [&] {
        ++bSteps;
        return Wait::NextFrame();
    });
    a.SetEnabled(false);
    w.StepFrames(3);
    EXPECT_FALSE(ha.Running());
    EXPECT_TRUE(hb.Running());
    EXPECT_EQ(aSteps, 1);
    // One step at the start plus three frames; the routine on a keeps its single starting step.
    EXPECT_EQ(bSteps, 4);
}

TEST(RoutineWaits, WaitingOnAFinishedOperationGoesOnAtOnce) {
    World w;
    auto& o = w.CreateNode("o").AddComponent<Owner>();
    auto op = std::make_shared<AsyncOperation>();
    op->Complete();
    int steps = 0;
    StartRoutine(o, [&]() -> Wait {
        ++steps;
        return steps == 1 ? Wait::For(op) : Wait::Done();
    });
    // No frame has been stepped, so both steps ran inside StartRoutine.
    EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace tanglo
