/*
 * Drives the routine runner frame by frame in a small world. A routine is a callable that does one
 * step per call and returns a Wait saying when to call it again; StartRoutine ties it to an owner
 * component, and StepFrames moves the clock on. The steps record frame numbers or text lines as
 * they run, and each test then compares that record, or a count of resumptions, with what it
 * expects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/routine/Routine.h"

using namespace tanglo;

namespace {

struct Owner : Component {};

// A routine that records the frame of each step and waits `wait` in between.
Routine Stepper(World& w, std::vector<long>& frames, int steps, Wait (*wait)()) {
    // Held by shared_ptr so that a copy of the returned lambda goes on with the same count, and so
    // that its const call operator can change it.
    auto n = std::make_shared<int>(0);
    return [&w, &frames, steps, wait, n]() -> Wait {
        frames.push_back(w.time().frameCount);
        // With steps = 3, calls one and two return wait() and call three returns Done. The frame
        // is recorded first, so the last step is logged too.
        if (++*n >= steps) return Wait::Done();
        return wait();
    };
}

TEST(RoutineRunnerCore, FirstStepRunsInsideStartAndFramesFollow) {
    World world;
    auto& owner = world.CreateNode("o").AddComponent<Owner>();
    std::vector<long> frames;
    auto h = StartRoutine(owner, Stepper(world, frames, 3, [] { return Wait::NextFrame(); }));
    EXPECT_EQ(frames, (std::vector<long>{0}));
    world.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<long>{0, 1, 2}));
    EXPECT_FALSE(h.Running());
}

TEST(RoutineRunnerCore, DeactivatingOrDestroyingTheOwnerEndsIt) {
    World world;
    Node& n = world.CreateNode("o");
    auto& owner = n.AddComponent<Owner>();
    std::vector<long> frames;
    auto h = StartRoutine(owner, Stepper(world, frames, 100, [] { return Wait::NextFrame(); }));
    world.StepFrame();
    n.SetActive(false);
    EXPECT_FALSE(h.Running());
    n.SetActive(true);
    world.StepFrames(3);
    EXPECT_EQ(frames.size(), 2u);

    // The wait is still pending when the node is destroyed. Twenty frames of 1/60 s are about 0.33
    // s, so it would have run out; a size of 3, the two old steps plus this first one, shows it
    // never resumed.
    auto h2 = StartRoutine(owner, Stepper(world, frames, 100, [] { return Wait::Seconds(0.1); }));
    world.Destroy(&n);
    EXPECT_FALSE(h2.Running());
    world.StepFrames(20);
    EXPECT_EQ(frames.size(), 3u);
}

TEST(RoutineRunnerCore, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    World world;
    auto& owner = world.CreateNode("o").AddComponent<Owner>();
    std::vector<std::string> log;
    auto parentStep = std::make_shared<int>(0);
    StartRoutine(owner, [&, parentStep]() -> Wait {
        if ((*parentStep)++ == 0) {
            log.push_back("parent begins");
            auto childStep = std::make_shared<int>(0);
            // childStep is local to this parent step and must be captured by value, since the
            // child outlives the call; log belongs to the test body and may be a reference.
            return Wait::For(Routine([&, childStep]() -> Wait {
                log.push_back("child " + std::to_string(*childStep));
                return (*childStep)++ < 2 ? Wait::NextFrame() : Wait::Done();
            }));
        }
        log.push_back("parent ends");
        return Wait::Done();
    });
    world.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child 0", "child 1", "child 2", "parent ends"}));
}

TEST(RoutineRunnerCore, WaitKindsResumeInTheirPhase) {
    World world;
    auto& owner = world.CreateNode("o").AddComponent<Owner>();
    struct Case {
        const char* name;
        Wait (*wait)();
        std::vector<long> expectFrames;  // frames of the first and second step
    };
    const Case cases[] = {
        {"frame", [] { return Wait::NextFrame(); }, {0, 1}},
        {"end of frame", [] { return Wait::EndOfFrame(); }, {0, 1}},
        // First frame of 1/60 s has no physics step; the second one does.
        {"physics step", [] { return Wait::FixedStep(); }, {0, 2}},
        {"0.1 s", [] { return Wait::Seconds(0.1); }, {0, 6}},
        {"0.1 s real", [] { return Wait::RealSeconds(0.1); }, {0, 6}},
    };
    for (const auto& c : cases) {
        // A fresh world per case starts the frame count at 0 again, which the expected frames rely
        // on.
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        std::vector<long> frames;
        StartRoutine(o, Stepper(w, frames, 2, c.wait));
        w.StepFrames(10);
        EXPECT_EQ(frames, c.expectFrames) << c.name;
    }
    (void)owner;
}

TEST(RoutineRunnerCore, StopByHandleAndAsyncWait) {
    World world;
    auto& owner = world.CreateNode("o").AddComponent<Owner>();
    auto op = std::make_shared<AsyncOperation>();
    int resumed = 0;
    auto first = std::make_shared<bool>(true);
    StartRoutine(owner, [&, first, op]() -> Wait {
        if (*first) {
            *first = false;
            return Wait::For(op);
        }
        ++resumed;
        return Wait::Done();
    });
    world.StepFrames(3);
    EXPECT_EQ(resumed, 0);
    op->Complete();
    world.StepFrame();
    EXPECT_EQ(resumed, 1);

    std::vector<long> frames;
    auto h = StartRoutine(owner, Stepper(world, frames, 100, [] { return Wait::NextFrame(); }));
    StopRoutine(h);
    world.StepFrames(3);
    // The one entry is the step that ran inside StartRoutine, before the handle existed.
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
