/*
 * Scheduled calls are tested by stepping a World frame by frame and recording when each callback
 * runs and when its handle stops running. Frames last 1/60 s, and the physics step is 0.02 s.
 * Tables of cases drive the timing rules in game time and real time, one-shot calls, and the ways
 * a run can be ended. Other tests log engine phases to pin down where in a frame a call happens. A
 * run lives no longer than its owner component is live, and a call with no delay happens inside
 * the scheduling call itself.
 */
#include "platform/routine/CorvelScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tanglo {
namespace {

// Adds nothing to Component; it exists so that runs have something to belong to.
struct Owner : Component {};

// Records what happens in which phase, to tell frames and phases apart.
struct PhaseLog : Component {
    // Must point at a live vector before the first frame is stepped, because FixedUpdate and
    // LateUpdate use it without a check.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        // The hook is emptied before it is called, so it fires once and may install a new hook for
        // a later frame from inside itself.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void FixedUpdate() override {
        log->push_back("FixedUpdate " + std::to_string(world().time().frameCount));
    }
    void LateUpdate() override {
        log->push_back("LateUpdate " + std::to_string(world().time().frameCount));
    }
};

class CorvelSchedulerTest : public ::testing::Test {
protected:
    World world;
    // Node and owner are built from the world, so the members must stay declared in this order.
    Node& node = world.CreateNode("owner");
    Owner& owner = node.AddComponent<Owner>();

    double GameTime() const { return world.time().time; }
    double RealTime() const { return world.time().realtimeSinceStartup; }
};

using Action = CorvelScheduler::Action;

// A repeatCount of -1 means endless. Times are in seconds from the start of a fresh world.
struct RepeatCase {
    const char* name;
    float startDelay;
    float interval;
    int repeatCount;
    double observe;                 // seconds to watch
    std::vector<double> callTimes;  // when the action runs
    std::optional<double> endsAt;   // when the handle stops running; none: still running
};

// A counted run holds its handle for one more interval after the last call: three calls 2 s apart
// happen at 0, 2 and 4, and the run ends at 6. With no interval, counted calls all happen at the
// same moment, while an endless run places them one frame apart so that it cannot loop forever
// inside one frame.
const RepeatCase kRepeatCases[] = {
    {"blink: at once, then every 0.7 s", 0.f, 0.7f, -1, 3.0, {0, 0.7, 1.4, 2.1, 2.8}, std::nullopt},
    {"queue check: after 1 s, then every 10 s", 1.f, 10.f, -1, 25, {1, 11, 21}, std::nullopt},
    {"three every 2 s end one interval after the last", 0.f, 2.f, 3, 8, {0, 2, 4}, 6.0},
    {"counted with no interval: all at once", 0.5f, 0.f, 3, 1, {0.5, 0.5, 0.5}, 0.5},
    {"count 0 calls nothing", 0.f, 1.f, 0, 1, {}, 0.0},
    {"count 0 after a delay ends with it", 1.f, 1.f, 0, 2, {}, 1.0},
    {"endless with no interval: a frame apart",
     0.f,
     0.f,
     -1,
     3.0 / 60,
     {0, 1.0 / 60, 2.0 / 60, 3.0 / 60},
     std::nullopt},
    {"negative interval counts as none", 0.f, -1.f, 2, 0.5, {0, 0}, 0.0},
};

// Game time at a time scale of 1, or real time at a time scale of 0.
void RunRepeatCases(bool realtime) {
    for (const RepeatCase& c : kRepeatCases) {
        // A new world per case starts both clocks at zero, so call times compare directly with the
        // table.
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        // Freezing game time shows that the real-time variant depends on the other clock alone.
        if (realtime) w.time().timeScale = 0;
        auto clock = [&] { return realtime ? w.time().realtimeSinceStartup : w.time().time; };
        std::vector<double> calls;
        Action record = [&] { calls.push_back(clock()); };
        RoutineHandle h = realtime ? CorvelScheduler::RunRepeatedRealtime(
                                         o, c.startDelay, c.interval, record, c.repeatCount)
                                   : CorvelScheduler::RunRepeated(o, c.startDelay, c.interval,
                                                                  record, c.repeatCount);
        std::optional<double> ended;
        // A run can finish inside the scheduling call, as count 0 without a delay does. Checking
        // before the first step records that end as 0 and not as the first frame's time.
        if (!h.Running()) ended = clock();
        // Adding 0.5 rounds to the nearest frame, so a product such as 3.0 / 60 * 60 that falls
        // just below 3 still gives three frames.
        const int frames = static_cast<int>(c.observe * 60 + 0.5);
        for (int f = 0; f < frames; ++f) {
            w.StepFrame();
            if (!ended && !h.Running()) ended = clock();
        }
        // Sizes are asserted first because the loop below indexes the expected times by the
        // recorded calls.
        ASSERT_EQ(calls.size(), c.callTimes.size()) << c.name << (realtime ? " (real time)" : "");
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_NEAR(calls[i], c.callTimes[i], 1e-6) << c.name << " call " << i;
        // An endless case must also still be running when the watch ends, so the presence of an
        // end is compared, not just its time.
        ASSERT_EQ(ended.has_value(), c.endsAt.has_value()) << c.name;
        if (ended) {
            EXPECT_NEAR(*ended, *c.endsAt, 1e-6) << c.name;
        }
    }
}

TEST(CorvelSchedulerRepeat, FollowsTheRepetitionRuleInGameTime) {
    RunRepeatCases(false);
}

TEST(CorvelSchedulerRepeat, RealtimeVariantRunsWhileTheGameIsFrozen) {
    RunRepeatCases(true);
}

TEST_F(CorvelSchedulerTest, GameTimeRunsWaitWhileTheTimeScaleIsZero) {
    world.time().timeScale = 0;
    int calls = 0;
    CorvelScheduler::RunDelayed(owner, 0.5f, [&] { ++calls; });
    CorvelScheduler::RunRepeated(
        owner, 0.f, 0.5f, [&] { ++calls; }, -1);
    EXPECT_EQ(calls, 1);  // the repetition's first call, inside the scheduling call
    // Frames still pass here, but game time stands still, so neither run comes due.
    world.StepSeconds(2);
    EXPECT_EQ(calls, 1);
    world.time().timeScale = 1;
    world.StepSeconds(0.5);
    // Half a second of game time brings the delayed call and the second repetition due: 1 + 2 = 3.
    EXPECT_EQ(calls, 3);
}

struct OnceCase {
    const char* name;
    // Stored as a function so that operations with different signatures can share one loop.
    std::function<RoutineHandle(Component&, Action)> schedule;
    std::optional<double> calledAt;  // game time; none: inside the scheduling call
};

// Turns a plain action into a routine that finishes on its first step. The action is captured by
// value because the routine may be stepped long after this function has returned.
Routine OneStep(Action a) {
    return [a] {
        a();
        return Wait::Done();
    };
}

TEST_F(CorvelSchedulerTest, OneShotOperationsCallOnceAtTheirMoment) {
    auto done = std::make_shared<AsyncOperation>();
    // Completed before anything is scheduled, so the case using it expects its call at once.
    done->Complete();
    const OnceCase cases[] = {
        {"delay 0", [](Component& o, Action a) { return CorvelScheduler::RunDelayed(o, 0.f, a); },
         std::nullopt},
        {"negative delay",
         [](Component& o, Action a) { return CorvelScheduler::RunDelayed(o, -1.f, a); },
         std::nullopt},
        {"delay 0.5 s",
         [](Component& o, Action a) { return CorvelScheduler::RunDelayed(o, 0.5f, a); }, 0.5},
        {"real delay 0.5 s",
         [](Component& o, Action a) { return CorvelScheduler::RunDelayedRealtime(o, 0.5f, a); },
         0.5},
        {"delayed routine",
         [](Component& o, Action a) {
             // The scheduler is given a factory and not a routine, so the routine is created when
             // the delay has passed.
             return CorvelScheduler::RunDelayedRoutine(o, 0.5f, [a] { return OneStep(a); });
         },
         0.5},
        {"real delayed routine, no delay",
         [](Component& o, Action a) {
             return CorvelScheduler::RunDelayedRoutineRealtime(o, 0.f, [a] { return OneStep(a); });
         },
         std::nullopt},
        {"next frame", [](Component& o, Action a) { return CorvelScheduler::RunNextFrame(o, a); },
         1.0 / 60},
        {"next frame, routine",
         [](Component& o, Action a) {
             return CorvelScheduler::RunNextFrame(o, [a] { return OneStep(a); });
         },
         1.0 / 60},
        // The first 1/60 s frame holds no 0.02 s physics step; the second does.
        {"next physics step",
         [](Component& o, Action a) { return CorvelScheduler::RunNextFixedFrame(o, a); }, 2.0 / 60},
        {"end of frame",
         [](Component& o, Action a) {
             return CorvelScheduler::RunAtTheEndOfTheFrame(o, [a] { return OneStep(a); });
         },
         1.0 / 60},
        {"finished async operation",
         [done](Component& o, Action a) {
             return CorvelScheduler::AfterAsyncOperation(o, done, a);
         },
         std::nullopt},
    };
    for (const OnceCase& c : cases) {
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        std::vector<double> calls;
        bool returned = false;
        bool calledInside = false;
        RoutineHandle h = c.schedule(o, [&] {
            // Game time is recorded for the real-time cases too; with the time scale left at 1,
            // both clocks advance together.
            calls.push_back(w.time().time);
            // The flag is still false while the scheduling call is on the stack, which tells an
            // immediate call from one made by a later frame at nearly the same time.
            calledInside = !returned;
        });
        returned = true;
        w.StepSeconds(1);
        // A full second is stepped, longer than any delay in the table, so a repeated call would
        // show up here as well.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calledInside, !c.calledAt.has_value()) << c.name;
        if (c.calledAt) {
            EXPECT_NEAR(calls[0], *c.calledAt, 1e-6) << c.name;
        }
        EXPECT_FALSE(h.Running()) << c.name;
    }
}

// The two handles passed in are the delayed run and the repeated run, in that order.
struct EndCase {
    const char* name;
    // Ends the two runs (or their owner) in its own way.
    std::function<void(World&, Node&, Owner&, const RoutineHandle&, const RoutineHandle&)> end;
};

TEST_F(CorvelSchedulerTest, ARunMaySwitchItsOwnerOffFromInside) {
    // A screen hides itself this way after its fade; the run must end
    // cleanly though it stopped itself mid-call (the sanitizer build would
    // catch a run destroyed while it ran).
    int after = 0;
    RoutineHandle run = CorvelScheduler::RunRepeated(
        owner, 0.1f, 0.1f,
        [this, &after] {
            node.SetActive(false);
            // Counted after the deactivation, so it also proves that the callback carries on to
            // its end once its own run has been stopped.
            ++after;
        },
        -1);
    world.StepSeconds(0.5);
    // About five calls would fit into 0.5 s at this interval; the first one ends the run.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(run.Running());
    // The owner has to be active again first, because an inactive owner schedules nothing.
    node.SetActive(true);
    RoutineHandle once =
        CorvelScheduler::RunDelayed(owner, 0.1f, [this] { world.Destroy(&node); });
    world.StepSeconds(0.5);
    EXPECT_FALSE(once.Running());
}

TEST_F(CorvelSchedulerTest, RunsEndAtOnceWithTheirOwnerOrWhenStopped) {
    using H = const RoutineHandle&;
    // Each entry ends both runs through a different path: destruction, deactivation at two levels,
    // disabling the component, or an explicit stop.
    const EndCase cases[] = {
        {"owner's node destroyed", [](World& w, Node& n, Owner&, H, H) { w.Destroy(&n); }},
        {"owner destroyed", [](World& w, Node&, Owner& o, H, H) { w.Destroy(&o); }},
        {"owner's node deactivated", [](World&, Node& n, Owner&, H, H) { n.SetActive(false); }},
        {"parent deactivated", [](World&, Node& n, Owner&, H, H) { n.parent()->SetActive(false); }},
        {"owner disabled", [](World&, Node&, Owner& o, H, H) { o.SetEnabled(false); }},
        {"stopped by handle",
         [](World&, Node&, Owner&, H d, H r) {
             CorvelScheduler::Stop(d);
             CorvelScheduler::Stop(d);  // twice is fine
             CorvelScheduler::Stop(r);
         }},
        {"stopped by owner", [](World&, Node&, Owner& o, H, H) { CorvelScheduler::Stop(o); }},
    };
    for (const EndCase& c : cases) {
        World w;
        // The extra parent lets one case deactivate the owner from above without touching its own
        // node.
        Node& parent = w.CreateNode("parent");
        Node& n = w.CreateNode("n", &parent);
        auto& o = n.AddComponent<Owner>();
        int delayed = 0, repeated = 0;
        RoutineHandle d = CorvelScheduler::RunDelayed(o, 1.f, [&] { ++delayed; });
        RoutineHandle r = CorvelScheduler::RunRepeated(
            o, 0.5f, 0.25f, [&] { ++repeated; }, -1);
        // Stops short of the first repetition at 0.5 s and the delayed call at 1 s, so both
        // counters are still zero when the runs are ended.
        w.StepSeconds(0.25);
        c.end(w, n, o, d, r);
        // No frame is stepped in between, so the handles must report the end immediately.
        EXPECT_FALSE(d.Running()) << c.name;
        EXPECT_FALSE(r.Running()) << c.name;
        // Coming back to life does not revive them.
        parent.SetActive(true);
        // Some cases destroyed these objects, so they are asked first. The references are still
        // read after Destroy, which relies on the objects staying readable until then.
        if (!n.IsDestroyed()) n.SetActive(true);
        if (!o.IsDestroyed()) o.SetEnabled(true);
        // Two seconds pass both original due times, so a run that had merely been paused would
        // call here.
        w.StepSeconds(2);
        EXPECT_EQ(delayed, 0) << c.name;
        EXPECT_EQ(repeated, 0) << c.name;
    }
}

TEST_F(CorvelSchedulerTest, AnOwnerThatIsNotLiveSchedulesNothing) {
    node.SetActive(false);
    int calls = 0;
    // With a live owner a delay of 0 would call right here. The request is dropped, not postponed,
    // so reactivating the node later brings no call.
    RoutineHandle h = CorvelScheduler::RunDelayed(owner, 0.f, [&] { ++calls; });
    EXPECT_FALSE(h.Running());
    node.SetActive(true);
    world.StepSeconds(1);
    EXPECT_EQ(calls, 0);
}

// With no delay and no interval, all five calls would happen inside the scheduling call. The owner
// ends on the second, so the loop must look at the run again between calls and not just between
// frames.
TEST_F(CorvelSchedulerTest, ACallThatEndsItsOwnerStopsTheRestOfAnImmediateRun) {
    struct Case {
        const char* name;
        std::function<void(Owner&)> end;
    };
    const Case cases[] = {
        {"deactivates", [](Owner& o) { o.node().SetActive(false); }},
        {"destroys", [](Owner& o) { o.world().Destroy(&o.node()); }},
        {"stops its runs", [](Owner& o) { CorvelScheduler::Stop(o); }},
    };
    for (const Case& c : cases) {
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        int calls = 0;
        CorvelScheduler::RunRepeated(
            o, 0.f, 0.f,
            [&] {
                if (++calls == 2) c.end(o);
            },
            5);
        // No frame has been stepped, so the count comes entirely from the scheduling call.
        EXPECT_EQ(calls, 2) << c.name;
    }
}

// The rule is the same from every phase: a request made in frame n is called in frame n + 1, even
// if routines have yet to run in frame n.
TEST_F(CorvelSchedulerTest, NextFrameNeverCallsInTheFrameItWasScheduledIn) {
    std::vector<std::string> log;
    auto& phases = world.CreateNode("phases").AddComponent<PhaseLog>();
    phases.log = &log;
    struct Where {
        const char* name;
        std::function<void(std::function<void()>)> schedule;
    };
    long scheduledIn = -1, calledIn = -1;
    // Notes the frame in which the request is made and schedules the call being measured. Each
    // place below runs this from a different point in the frame.
    auto arm = [&] {
        scheduledIn = world.time().frameCount;
        CorvelScheduler::RunNextFrame(owner, [&] { calledIn = world.time().frameCount; });
    };
    const Where places[] = {
        {"between frames", [](std::function<void()> f) { f(); }},
        {"in Update", [&](std::function<void()> f) { phases.onUpdate = f; }},
        {"in a routine step",
         [&](std::function<void()> f) { CorvelScheduler::RunNextFrame(owner, [f] { f(); }); }},
        {"at the end of a frame",
         [&](std::function<void()> f) {
             // The routine returned is null because f has done all the work; the run then ends
             // without a step.
             CorvelScheduler::RunAtTheEndOfTheFrame(owner, [f]() -> Routine {
                 f();
                 return nullptr;
             });
         }},
    };
    for (const Where& p : places) {
        // Resetting both values lets the loop below stop on this place's own call, not on one left
        // from the previous place.
        scheduledIn = calledIn = -1;
        p.schedule(arm);
        // Four frames are enough: the routine-step case uses one to reach the arming call and
        // another for the call itself. The cap keeps a lost call from looping forever.
        for (int i = 0; i < 4 && calledIn < 0; ++i) world.StepFrame();
        // Makes sure that the arming call really ran, since otherwise the comparison below would
        // have no meaning.
        ASSERT_GE(scheduledIn, 0) << p.name;
        EXPECT_EQ(calledIn, scheduledIn + 1) << p.name;
    }
}

TEST_F(CorvelSchedulerTest, NextFixedFrameCallsInsideThePhysicsStepAfterFixedUpdate) {
    std::vector<std::string> log;
    auto& phases = world.CreateNode("phases").AddComponent<PhaseLog>();
    phases.log = &log;
    bool inStep = false;
    CorvelScheduler::RunNextFixedFrame(owner, [&] {
        // Read inside the callback, because the flag describes the moment of the call and not the
        // state after the frame.
        inStep = world.time().inFixedTimeStep;
        log.push_back("call");
    });
    // Frame 1 accumulates 1/60 s, less than a 0.02 s step, so no physics runs. Frame 2 brings it
    // to 2/60 s, enough for one step, which is why the log shows FixedUpdate in frame 2 alone.
    world.StepFrames(2);
    EXPECT_TRUE(inStep);
    EXPECT_EQ(log,
              (std::vector<std::string>{"LateUpdate 1", "FixedUpdate 2", "call", "LateUpdate 2"}));
}

TEST_F(CorvelSchedulerTest, EndOfFrameRunsItsRoutineAfterLateUpdateAndEndsWithIt) {
    std::vector<std::string> log;
    auto& phases = world.CreateNode("phases").AddComponent<PhaseLog>();
    phases.log = &log;
    // Declared outside the hook so that the test can watch the run after the frame that scheduled
    // it.
    RoutineHandle h;
    phases.onUpdate = [&] {
        h = CorvelScheduler::RunAtTheEndOfTheFrame(owner, [&] {
            // The counter sits behind a shared pointer so that it outlives the factory call and
            // stays common to any copies of the routine.
            auto step = std::make_shared<int>(0);
            return Routine([&, step] {
                log.push_back("routine step " + std::to_string((*step)++));
                // The counter was already raised in the log line: the first step sees 1 and waits
                // a frame, the second sees 2 and finishes.
                return *step < 2 ? Wait::NextFrame() : Wait::Done();
            });
        });
    };
    world.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate 1", "routine step 0"}));
    EXPECT_TRUE(h.Running());  // until its routine ends
    world.StepFrame();
    EXPECT_FALSE(h.Running());
    // Only the first step is held back until after LateUpdate. The routine's own wait for the next
    // frame resumes at the usual place, before LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate 1", "routine step 0", "FixedUpdate 2",
                                             "routine step 1", "LateUpdate 2"}));
}

TEST_F(CorvelSchedulerTest, AfterAsyncOperationWaitsForTheSceneLoad) {
    world.RegisterScene(1, "Game", [](World& w, Scene&) { w.CreateNode("GameRoot"); });
    AsyncOperationPtr load = world.LoadSceneAsync(1);
    // Holds the load before activation, so the operation stays unfinished for as long as the test
    // wants.
    load->allowSceneActivation = false;
    bool sceneThere = false;
    long calledIn = -1;
    auto h = CorvelScheduler::AfterAsyncOperation(owner, load, [&] {
        calledIn = world.time().frameCount;
        // Looked up inside the callback to show that the scene's nodes already exist when it is
        // called.
        sceneThere = world.FindNode("GameRoot") != nullptr;
    });
    world.StepFrames(10);
    EXPECT_EQ(calledIn, -1);
    EXPECT_TRUE(h.Running());
    load->allowSceneActivation = true;
    world.StepFrame();
    // Ten frames passed while the load was held, and it completes in the eleventh. The callback
    // runs in that same frame, not one later.
    EXPECT_EQ(calledIn, 11);
    EXPECT_TRUE(sceneThere);
    EXPECT_FALSE(h.Running());
}

// The interval counts from the end of a repetition. The first runs from 0 to 0.5, a 1 s pause
// leads to 1.5, the second ends at 2.0, and one more interval closes the run at 3.0.
TEST_F(CorvelSchedulerTest, RepeatedRoutinesRunEachRepetitionToItsEndBeforeTheInterval) {
    for (bool realtime : {false, true}) {
        World w;
        auto& o = w.CreateNode("o").AddComponent<Owner>();
        if (realtime) w.time().timeScale = 0;
        auto clock = [&] { return realtime ? w.time().realtimeSinceStartup : w.time().time; };
        std::vector<std::string> log;
        // Called once per repetition, so each routine starts with its own step counter at 0 and
        // logs begin again.
        auto factory = [&]() -> Routine {
            auto step = std::make_shared<int>(0);
            return [&, step] {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s %.2f", *step == 0 ? "begin" : "end", clock());
                log.push_back(buf);
                // The wait has to use the same clock as the run; with a time scale of 0, a wait in
                // game seconds would never finish.
                if ((*step)++ == 0) return realtime ? Wait::RealSeconds(0.5) : Wait::Seconds(0.5);
                return Wait::Done();
            };
        };
        RoutineHandle h = realtime
                              ? CorvelScheduler::RunRepeatedRoutineRealtime(o, 0.f, 1.f, factory, 2)
                              : CorvelScheduler::RunRepeatedRoutine(o, 0.f, 1.f, factory, 2);
        std::optional<double> ended;
        // The limit of 240 frames is 4 s, one more than the run needs, so a run that never ends
        // fails the assertion below and does not hang.
        for (int f = 0; f < 240 && !ended; ++f) {
            w.StepFrame();
            if (!h.Running()) ended = clock();
        }
        EXPECT_EQ(log,
                  (std::vector<std::string>{"begin 0.00", "end 0.50", "begin 1.50", "end 2.00"}))
            << realtime;
        ASSERT_TRUE(ended.has_value());
        EXPECT_NEAR(*ended, 3.0, 1e-6) << realtime;
    }
}

TEST_F(CorvelSchedulerTest, DelayedRoutineEndsWhenItsRoutineEnds) {
    int steps = 0;
    auto h = CorvelScheduler::RunDelayedRoutine(owner, 0.25f, [&]() -> Routine {
        // Steps 1 and 2 ask for another frame and step 3 finishes, so the run outlasts its delay
        // by two frames.
        return [&] { return ++steps < 3 ? Wait::NextFrame() : Wait::Done(); };
    });
    world.StepSeconds(0.25);
    // The first step happens in the frame in which the delay expires, not in the one after it.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.Running());
    world.StepFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.Running());
}

// Covers a missing factory, a factory that returns no routine, and a missing action. None may
// crash, and none may leave its handle running.
TEST_F(CorvelSchedulerTest, EmptyCallablesEndTheRunQuietly) {
    auto a = CorvelScheduler::RunDelayedRoutine(owner, 0.f, nullptr);
    auto b = CorvelScheduler::RunNextFrame(owner, []() -> Routine { return nullptr; });
    auto c = CorvelScheduler::RunDelayed(owner, 0.f, nullptr);
    // The next-frame run needs a frame before its factory is even called, so the handles are
    // checked after stepping.
    world.StepFrames(2);
    EXPECT_FALSE(a.Running());
    EXPECT_FALSE(b.Running());
    EXPECT_FALSE(c.Running());
}

}  // namespace
}  // namespace tanglo
