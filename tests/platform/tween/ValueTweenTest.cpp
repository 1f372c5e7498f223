/*
 * Drives tweens of plain values through getter and setter lambdas and checks the value, the
 * callbacks and the handle's state after exact numbers of frames. A tween reads its start through
 * the getter when it starts, then writes through the setter as frames pass, with start, update,
 * step and complete callbacks reporting its progress. At 1/60 s a frame, 60 frames are one second,
 * so most expectations are a fraction of the duration put through the ease. The tests also cover
 * handles used from inside their own callbacks, where the tween is changed while it is being
 * updated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

namespace tanglo {
namespace {

using tweentest::TweenFixture;

class ValueTweenTest : public TweenFixture {
protected:
    float value = 0.f;
    // Reads and writes the shared member `value`, so a second tween in the same test starts from
    // wherever the first left it. With the linear ease, progress equals elapsed time over
    // duration.
    TweenHandle Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(ValueTweenTest, MadeBetweenFramesMovesByEveryFrameAndEndsExactly) {
    int completes = 0;
    auto h = Linear(1.f, 1.f).OnComplete([&] { ++completes; });
    // The first frame after creation already counts in full, so 30 frames are exactly half of the
    // second.
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_TRUE(h.IsActive());
    Frames(30);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    Frames(10);
    EXPECT_EQ(completes, 1);
}

// A tween made in Update shows its start in that frame and counts time from there.
struct MakesTweenInUpdate : Component {
    float value = 0.f;
    long madeIn = -1;
    TweenHandle handle;
    void Update() override {
        // Keeps the component to a single tween, as Update runs again in later frames.
        if (madeIn >= 0) return;
        madeIn = world().time().frameCount;
        handle = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 0.5f)
                     .SetEase(Ease::Linear);
        value = 0.f;
    }
};

TEST_F(ValueTweenTest, MadeDuringAFrameStartsCountingFromThatFrame) {
    auto& maker = node.AddComponent<MakesTweenInUpdate>();
    // The tween has started by the end of frame 1 but has no time on it yet, so the value is still
    // the start.
    Frames(1);
    EXPECT_EQ(maker.madeIn, 1);
    EXPECT_EQ(maker.value, 0.f);
    EXPECT_TRUE(maker.handle.get()->HasStarted());
    // Frame 30 is only 29 frames of a 30-frame tween, so the end is not reached yet.
    Frames(29);
    EXPECT_LT(maker.value, 1.f);
    Frames(1);  // frame 31: 30 frames after the one it was made in
    EXPECT_EQ(maker.value, 1.f);
}

TEST_F(ValueTweenTest, DefaultEaseIsOutQuad) {
    auto h = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f);
    EXPECT_EQ(h.get()->ease(), Ease::OutQuad);
    Frames(30);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(ValueTweenTest, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
    std::vector<double> starts;
    Linear(10.f, 1.f).SetDelay(0.5f).OnStart([&] { starts.push_back(Now()); });
    Frames(15);
    EXPECT_EQ(value, 0.f);
    value = 4.f;  // someone else moves it during the delay
    Frames(15);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0], 0.5, 1e-6);
    Frames(30);
    EXPECT_NEAR(value, 7.f, 1e-4f);  // halfway from 4 to 10
    Frames(30);
    EXPECT_EQ(value, 10.f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    // Frames must ascend, because the loop steps by the difference from the previous sample.
    std::vector<std::pair<int, float>> frameToValue;  // frames since made -> value
    int stepCompletes;                                // once every sample is taken
    bool activeAtLastSample;
};

TEST_F(ValueTweenTest, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {"restart",
         LoopType::Restart,
         3,
         Ease::Linear,
         {{15, 0.25f}, {75, 0.25f}, {135, 0.25f}, {180, 1.f}},
         3,
         false},
        {"yoyo",
         LoopType::Yoyo,
         3,
         Ease::Linear,
         {{15, 0.25f}, {75, 0.75f}, {135, 0.25f}, {180, 1.f}},
         3,
         false},
        {"yoyo even count ends at start",
         LoopType::Yoyo,
         2,
         Ease::Linear,
         {{90, 0.5f}, {120, 0.f}},
         2,
         false},
        // Backward loops mirror the ease in time: at 1.25 s the value is InQuad(0.75).
        {"yoyo eased", LoopType::Yoyo, 2, Ease::InQuad, {{75, 0.5625f}}, 1, true},
        {"incremental",
         LoopType::Incremental,
         3,
         Ease::Linear,
         {{15, 0.25f}, {75, 1.25f}, {135, 2.25f}, {180, 3.f}},
         3,
         false},
        {"endless yoyo", LoopType::Yoyo, -1, Ease::Linear, {{615, 0.25f}, {675, 0.75f}}, 11, true},
    };
    // At frame 75 a loop is done and the next is a quarter through: restart gives 0.25, yoyo runs
    // backward to 0.75, and incremental adds the finished loop for 1.25. The endless yoyo at frame
    // 675 has finished 11 loops, so its twelfth runs backward and also gives 0.75. The final loop
    // counts as a step too, hence 3 steps for 3 loops.
    for (const LoopCase& c : cases) {
        World w;
        float v = 0.f;
        int steps = 0;
        auto h = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)
                     .SetEase(c.ease)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; });
        int frame = 0;
        for (auto [at, expected] : c.frameToValue) {
            w.StepFrames(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-4f) << c.name << " at frame " << at;
        }
        EXPECT_EQ(steps, c.stepCompletes) << c.name;
        EXPECT_EQ(h.IsActive(), c.activeAtLastSample) << c.name;
    }
}

TEST_F(ValueTweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 2.f;
    // The end of 3 is added to the start of 2, giving 5.
    Linear(3.f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(value, 5.f);
}

TEST_F(ValueTweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float unscaled = 0.f;
    Linear(1.f, 1.f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Scaled time stands still for the first 30 frames, then gains 0.25 s over the next 30 at half
    // speed. The unscaled tween gets the full second.
    world.time().timeScale = 0;
    Frames(30);
    EXPECT_EQ(value, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    world.time().timeScale = 0.5;
    Frames(30);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_EQ(unscaled, 1.f);
}

TEST_F(ValueTweenTest, PauseHoldsTheTweenUntilPlay) {
    auto h = Linear(1.f, 1.f);
    Frames(15);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Paused frames are not made up later: 15 frames before the pause and 45 after it make the
    // full 60.
    Frames(30);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    h.Play();
    Frames(45);
    EXPECT_EQ(value, 1.f);
}

TEST_F(ValueTweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completes = 0;
    auto a = Linear(1.f, 1.f).OnComplete([&] { ++completes; });
    Frames(15);
    a.Kill();
    a.Kill();      // twice is fine
    a.Kill(true);  // completing a dead tween does nothing either
    Frames(60);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a.IsActive());

    // Starts from the 0.25 where the first tween was killed, and jumps to 2 without passing
    // through the values between.
    auto b = Linear(2.f, 1.f).OnComplete([&] { ++completes; });
    Frames(15);
    b.Kill(true);
    EXPECT_EQ(value, 2.f);
    EXPECT_EQ(completes, 1);
    Frames(60);
    EXPECT_EQ(completes, 1);
}

TEST_F(ValueTweenTest, CompletingBeforeTheFirstFrameStillStartsAndEnds) {
    std::vector<const char*> log;
    value = 3.f;
    auto h = Linear(1.f, 1.f).OnStart([&] { log.push_back("start"); }).OnComplete([&] {
        log.push_back("complete");
    });
    // No frame has run, so completing must first start the tween; the start callback therefore
    // still comes before the complete one.
    h.Complete();
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(log, (std::vector<const char*>{"start", "complete"}));
}

TEST_F(ValueTweenTest, CompletingAnEndlessYoyoEndsItsCurrentLoop) {
    int completes = 0;
    auto h = Linear(1.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // 15 frames into the second loop, which runs from 1 back to 0, so its end is 0 rather than the
    // tween's end value.
    Frames(75);  // in the backward loop
    h.Complete();
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(ValueTweenTest, KillFromItsOwnUpdateStopsFurtherWrites) {
    int writes = 0;
    int completes = 0;
    TweenHandle h;
    // The handle is declared first and captured by reference, so the callback sees the tween
    // assigned here. The update callback follows the setter, so the kill comes right after the
    // tenth write and the other 50 frames write nothing.
    h = Tweens::To([this] { return value; },
                   [&](float v) {
                       value = v;
                       ++writes;
                   },
                   1.f, 1.f)
            .OnUpdate([&] {
                if (writes == 10) h.Kill();
            })
            .OnComplete([&] { ++completes; });
    Frames(60);
    EXPECT_EQ(writes, 10);
    EXPECT_EQ(completes, 0);
}

TEST_F(ValueTweenTest, CompleteFromItsOwnUpdateFinishesAfterTheUpdate) {
    std::vector<float> seen;
    TweenHandle h;
    h = Linear(1.f, 1.f).OnUpdate([&] {
        seen.push_back(value);
        // Completing from inside the third update brings one more update at the end value, which
        // makes four entries. The test for exactly 3 keeps that extra update from completing
        // again.
        if (seen.size() == 3) h.Complete();
    });
    Frames(5);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), 1.f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(ValueTweenTest, IntegersRoundAndOtherTypesInterpolatePerComponent) {
    int count = 0;
    // Integers go to the nearest value: 1.2 gives 1 and 1.8 gives 2, where cutting off the
    // fraction would leave 1.
    Tweens::Value(0, 3, 1.f, [&](int v) { count = v; }).SetEase(Ease::Linear);
    Vector2 v2(0.f);
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -4), 1.f)
        .SetEase(Ease::Linear);
    Color c(1, 0, 0, 1);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(0, 1, 0.5f, 0), 1.f)
        .SetEase(Ease::Linear);
    Frames(24);           // 0.4 s
    EXPECT_EQ(count, 1);  // 1.2
    // Each component runs from its own start to its own end, so at 0.4 of the way x is 0.4 * 2 and
    // y is 0.4 * -4.
    EXPECT_NEAR(v2.x, 0.8f, 1e-5f);
    EXPECT_NEAR(v2.y, -1.6f, 1e-5f);
    EXPECT_NEAR(c.r, 0.6f, 1e-5f);
    EXPECT_NEAR(c.g, 0.4f, 1e-5f);
    EXPECT_NEAR(c.b, 0.2f, 1e-5f);
    EXPECT_NEAR(c.a, 0.6f, 1e-5f);
    Frames(12);           // 0.6 s
    EXPECT_EQ(count, 2);  // 1.8
    Frames(24);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(c, Color(0, 1, 0.5f, 0));
}

TEST_F(ValueTweenTest, FadeChangesOnlyTheAlpha) {
    Color c(1, 0, 0, 1);
    Tweens::Fade([&] { return c; }, [&](Color v) { c = v; }, 0.f, 1.f).SetEase(Ease::Linear);
    Frames(30);
    // The new green survives because the fade takes the current colour for its writes. Writing
    // back a colour remembered from the start would reset green to 0.
    c.g = 1.f;  // someone recolours it mid-fade
    Frames(30);
    EXPECT_EQ(c, Color(1, 1, 0, 0));
}

TEST_F(ValueTweenTest, ACallbackMayReplaceItself) {
    std::vector<int> calls;
    TweenHandle h;
    h = Linear(1.f, 1.f).OnUpdate([&] {
        calls.push_back(1);
        // Replaces the callback while it is running. The running call still finishes, and the
        // replacement takes over from the next frame, giving 1, 2, 2.
        h.OnUpdate([&] { calls.push_back(2); });
    });
    Frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(ValueTweenTest, EmptyHandlesAreHarmless) {
    TweenHandle none;
    // Setters on an empty handle do nothing but still return a handle, so the chain can go on to
    // the kill.
    none.SetEase(Ease::InQuad).SetDelay(1).OnComplete([] {}).Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_EQ(none.Duration(), 0.f);
}

TEST_F(ValueTweenTest, ATweenCapturingItsOwnHandleIsFreedOnceDone) {
    // Watches the tween without keeping it alive, so it can show when the last owner lets go.
    std::weak_ptr<Tween> watch;
    {
        auto h = std::make_shared<TweenHandle>();
        *h = Linear(1.f, 0.5f);
        h->OnComplete([h] { (void)h; });  // a cycle through the callback
        watch = h->shared();
    }
    // The scope has dropped the local handle, so only the cycle of tween, callback and handle
    // could still hold the tween. It has to be broken when the tween ends after 30 frames; one
    // more frame leaves room for the release.
    Frames(31);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace tanglo
