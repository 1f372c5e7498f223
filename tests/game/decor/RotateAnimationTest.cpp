/*
 * Runs the rotation component through simulated time and reads the node's scale, angles and tween
 * state. Burst tests share one World per test and go through MakeBurst, which sets the fields
 * while the node is inactive, because activation is what starts the burst. The last test covers
 * the steady mode, where one node turns another about itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/decor/RotateAnimation.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

using namespace tanglo;

namespace {

class RotateAnimationTest : public ::testing::Test {
protected:
    World world;

    RotateAnimation& MakeBurst(Node& n, float percent, float speed = 30) {
        // Switched off first: on an active node the burst could start with the default fields
        // instead of these.
        n.SetActive(false);
        auto& r = n.AddComponent<RotateAnimation>();
        r.Burst = true;
        r.Speed = speed;
        r.SlowRotatePercent = percent;
        n.SetActive(true);
        return r;
    }
    void Seconds(double s) { world.StepSeconds(s); }
};

// The percentage sets when the burst is cut off within its 2 seconds: 50 gives 1 s, so it still
// runs at 0.9 s and is over at 1.1 s.
TEST_F(RotateAnimationTest, AtFiftyPercentTheSlowTurnTakesOverAfterAboutASecond) {
    Node& n = world.CreateNode("Prize");
    RotateAnimation& r = MakeBurst(n, 50);
    // Zero right on activation, before any time has passed.
    EXPECT_EQ(n.localScale(), Vector3(0.f));
    Seconds(0.9);
    EXPECT_TRUE(r.IsBursting());
    Seconds(0.2);
    EXPECT_FALSE(r.IsBursting());
    EXPECT_NEAR(r.BurstTime(), 1.0f, 0.02f);
    // The scale-up had just ended.
    EXPECT_NEAR(n.localScale().x, 1, 0.01f);
    // The slow turn keeps going.
    EXPECT_TRUE(Tweens::IsTweening(n));
    float before = n.localEulerAngles().y;
    Seconds(0.5);
    EXPECT_NE(n.localEulerAngles().y, before);
}

// At 20 percent the cut comes before the scale-up ends, and the half-grown scale is kept: a
// further second must not change it.
TEST_F(RotateAnimationTest, BelowFiftyTheScaleUpStopsWhereItWas) {
    Node& n = world.CreateNode("Prize");
    MakeBurst(n, 20);  // 0.4 s into the burst
    Seconds(0.6);
    float scale = n.localScale().x;
    EXPECT_GT(scale, 0.05f);
    Seconds(1);
    EXPECT_FLOAT_EQ(n.localScale().x, scale);
}

// 120 percent would be 2.4 s, past the burst's end, so the slow turn never starts and the node
// rests at full scale and its final angle.
TEST_F(RotateAnimationTest, AboveAHundredTheBurstRunsOutAndNothingFollows) {
    Node& n = world.CreateNode("Prize");
    RotateAnimation& r = MakeBurst(n, 120, 9);  // spins to 180 degrees
    Seconds(2.2);
    EXPECT_FALSE(r.IsBursting());
    EXPECT_FALSE(Tweens::IsTweening(n));
    EXPECT_NEAR(n.localScale().x, 1, 1e-4f);
    float settled = n.localEulerAngles().y;
    EXPECT_NEAR(settled, 180, 0.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(n.localEulerAngles().y, settled);
}

TEST_F(RotateAnimationTest, DisablingKillsEverythingAndEnablingRestartsFromScaleZero) {
    Node& n = world.CreateNode("Prize");
    RotateAnimation& r = MakeBurst(n, 50);
    // Past the cut at 1 s, so the tween killed next is the slow turn, not the burst.
    Seconds(1.5);  // on the slow turn
    ASSERT_TRUE(Tweens::IsTweening(n));
    n.SetActive(false);
    EXPECT_FALSE(Tweens::IsTweening(n));
    EXPECT_FALSE(r.IsBursting());
    n.SetActive(true);
    EXPECT_EQ(n.localScale(), Vector3(0.f));
    EXPECT_TRUE(r.IsBursting());
    EXPECT_FLOAT_EQ(r.BurstTime(), 0);
}

TEST_F(RotateAnimationTest, SteadyModeOrbitsADifferentNodeAboutTheOwnNode) {
    Node& pivot = world.CreateNode("Pivot");
    pivot.SetPosition({1, 0, 0});
    Node& moon = world.CreateNode("Moon");
    moon.SetPosition({3, 0, 0});
    auto& r = pivot.AddComponent<RotateAnimation>();
    r.Speed = 90;
    r.affectingObject = &moon;
    Seconds(1);  // a quarter turn about the world up axis through the pivot
    EXPECT_NEAR(moon.position().x, 1, 0.05f);
    // Either sense of rotation is accepted: the moon starts 2 from the pivot along x and must end
    // 2 from it along z.
    EXPECT_NEAR(std::abs(moon.position().z), 2, 0.05f);
    EXPECT_NEAR(moon.position().y, 0, 1e-4f);
    EXPECT_EQ(pivot.position(), Vector3(1, 0, 0));
    // Inactive, it stays where it is.
    pivot.SetActive(false);
    Vector3 at = moon.position();
    Seconds(0.5);
    EXPECT_EQ(moon.position(), at);
}

}  // namespace
