/*
 * Runs waits and visibility switches, alone and inside sequences, against a real world stepped in
 * frames of 1/60 s. The fixture's world owns one node with a sprite renderer, and each test builds
 * its tweens, steps the world and then reads callback times, the renderer's enabled flag or the
 * handle. Nothing changes at the moment a tween is made; the effects appear only once frames are
 * stepped.
 */
#include "platform/tween/TweenExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Tweens.h"

namespace tanglo {
namespace {

class TweenExtensionsTest : public ::testing::Test {
protected:
    World world;
    Node& node = world.CreateNode("sprite");
    SpriteRenderer& sprite = node.AddComponent<SpriteRenderer>();
    double Now() const { return world.time().time; }
};

TEST_F(TweenExtensionsTest, WaitIsAPauseOfItsLengthInASequence) {
    std::vector<double> calls;
    Tweens::Sequence()
        .AppendCallback([&] { calls.push_back(Now()); })
        .Append(TweenExtensions::Wait(0.5f))
        .AppendCallback([&] { calls.push_back(Now()); })
        .Append(TweenExtensions::Wait(0.25f))
        .AppendCallback([&] { calls.push_back(Now()); });
    world.StepSeconds(1);
    ASSERT_EQ(calls.size(), 3u);
    // Positions count from the sequence's creation at time 0, so the calls land at 1/60, 0.5 and
    // 0.75 s. Only the first gap is a frame short.
    EXPECT_NEAR(calls[1] - calls[0], 0.5 - 1.0 / 60, 1e-6);  // the first lands on the first frame
    EXPECT_NEAR(calls[2] - calls[1], 0.25, 1e-6);
}

TEST_F(TweenExtensionsTest, WaitOnItsOwnEndsAfterItsLengthAndTouchesNothing) {
    node.SetLocalPosition({1, 2, 3});
    double endedAt = -1;
    TweenExtensions::Wait(0.5f).OnComplete([&] { endedAt = Now(); });
    world.StepSeconds(1);
    EXPECT_NEAR(endedAt, 0.5, 1e-6);
    EXPECT_EQ(node.localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(Tweens::IsTweening(node));
}

TEST_F(TweenExtensionsTest, TweenVisibleSwitchesTheSpriteAtItsPlaceInTheSequence) {
    struct Case {
        bool startEnabled;
        bool isVisible;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        sprite.SetEnabled(c.startEnabled);
        // The switch has no length, so the interval after it stretches the sequence from 0.5 s to
        // 1 s.
        Tweens::Sequence()
            .Insert(0.5f, TweenExtensions::TweenVisible(sprite, c.isVisible))
            .AppendInterval(0.5f);
        // 27 frames stop short of the switch at 0.5 s, and the next 6 carry the time past it to
        // 0.55 s.
        world.StepSeconds(0.45);
        EXPECT_EQ(sprite.enabled(), c.startEnabled);
        world.StepSeconds(0.1);
        EXPECT_EQ(sprite.enabled(), c.isVisible);
        // Outlasts the remaining 0.45 s, so this sequence is over before the next case reuses the
        // sprite.
        world.StepSeconds(1);
    }
}

TEST_F(TweenExtensionsTest, TweenVisibleOnItsOwnActsInTheFrameItIsMadeAndAimsAtTheRenderer) {
    auto h = TweenExtensions::TweenVisible(sprite, false);
    EXPECT_EQ(h.Duration(), 0.f);
    EXPECT_TRUE(sprite.enabled());
    world.StepFrame();
    EXPECT_FALSE(sprite.enabled());
    EXPECT_FALSE(h.IsActive());

    TweenExtensions::TweenVisible(sprite, true);
    EXPECT_TRUE(Tweens::IsTweening(sprite));
    // Killed before any frame ran, the switch never happens and the sprite stays hidden.
    EXPECT_EQ(Tweens::Kill(sprite), 1);
    world.StepFrame();
    EXPECT_FALSE(sprite.enabled());
}

TEST_F(TweenExtensionsTest, TweenVisibleEndsWithADestroyedRenderer) {
    Node& other = world.CreateNode("other");
    auto& gone = other.AddComponent<SpriteRenderer>();
    auto visible = TweenExtensions::TweenVisible(gone, false);
    auto seq = Tweens::Sequence().Insert(0.25f, visible).AppendInterval(0.5f);
    world.Destroy(&other);
    // The tween goes inactive as soon as its target's node is destroyed, without counting as
    // complete, while the sequence still plays its full 0.75 s.
    EXPECT_FALSE(visible.IsActive());
    world.StepSeconds(1);
    EXPECT_FALSE(visible.IsComplete());
    EXPECT_TRUE(seq.IsComplete());
}

}  // namespace
}  // namespace tanglo
