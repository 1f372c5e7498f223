/*
 * Checks the rings of a socket's highlight: their fading tint and the way they grow in and shrink
 * out one after another. SetSnap changes the state at once and returns whether it changed, while
 * the rings follow over time through delayed tweens. Most tests therefore step the clock and then
 * compare visibility and scale, including when the state flips back before all rings have started.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;
using tanglo::testing::ThemeBody;

namespace {

class SnapVisualTest : public LevelFixture {
protected:
    // Members are initialised in the order written, and each of these uses the one before it. The
    // socket gets three rings but is not initialised; tests that need that call Init themselves.
    Node& board = world.CreateNode("Board");
    RopeSocket& socket = AddSocket(board, RopeColor::Blue, Vector3(0.f), 3);
    SnapVisual& snap = *socket.SnapVisual;

    SpriteRenderer& Ring(size_t i) { return *snap.VisualRenderers[i]; }
    // True only if all rings match both values exactly, so a ring still in mid-tween makes it
    // false.
    bool AllRings(bool enabled, Vector3 scale) {
        for (size_t i = 0; i < snap.VisualRenderers.size(); ++i)
            if (Ring(i).enabled() != enabled || Ring(i).node().localScale() != scale) return false;
        return true;
    }
};

TEST_F(SnapVisualTest, InitTintsEachRingFainterAndHidesThem) {
    socket.Init();
    Color body = ThemeBody(RopeColor::Blue);
    const float alphas[] = {0.75f, 0.5f, 0.25f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ring(i).color.r, body.r);
        EXPECT_EQ(Ring(i).color.g, body.g);
        EXPECT_EQ(Ring(i).color.b, body.b);
        EXPECT_FLOAT_EQ(Ring(i).color.a, alphas[i]);
    }
    EXPECT_TRUE(AllRings(false, Vector3(0.f)));
}

// The fading subtracts 0.25 more for each ring and does not scale: 0.5 becomes 0.25, 0 and -0.25.
// The result is not clamped, so the last value is below zero.
TEST_F(SnapVisualTest, AlphaSeriesFollowsTheGivenAlpha) {
    snap.SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FLOAT_EQ(Ring(0).color.a, 0.25f);
    EXPECT_FLOAT_EQ(Ring(1).color.a, 0.f);
    EXPECT_FLOAT_EQ(Ring(2).color.a, -0.25f);
}

TEST_F(SnapVisualTest, RingsPopInOneAfterAnother) {
    socket.Init();
    EXPECT_TRUE(snap.SetSnap(true));
    EXPECT_TRUE(snap.IsSnapped());
    // Ring 0 starts within the call, the others 0.05 s apart.
    EXPECT_TRUE(Tweens::IsTweening(Ring(0).node()));
    EXPECT_FALSE(Tweens::IsTweening(Ring(1).node()));
    // 0.06 s lies between the start of ring 1 at 0.05 s and that of ring 2 at 0.10 s.
    world.StepSeconds(0.06);
    EXPECT_TRUE(Tweens::IsTweening(Ring(1).node()));
    EXPECT_FALSE(Tweens::IsTweening(Ring(2).node()));
    EXPECT_TRUE(Ring(0).enabled());
    EXPECT_FALSE(Ring(2).enabled());
    world.StepSeconds(1);
    EXPECT_TRUE(AllRings(true, Vector3(1.f)));

    EXPECT_TRUE(snap.SetSnap(false));
    world.StepSeconds(0.3);
    EXPECT_TRUE(Ring(0).enabled());  // disabled only when its shrink completes
    world.StepSeconds(1);
    EXPECT_TRUE(AllRings(false, Vector3(0.f)));
}

TEST_F(SnapVisualTest, SameStateChangesNothing) {
    socket.Init();
    // Rings are hidden after Init, so asking for hidden again returns false and starts no tween.
    EXPECT_FALSE(snap.SetSnap(false));
    EXPECT_FALSE(Tweens::IsTweening(Ring(0).node()));
    ASSERT_TRUE(snap.SetSnap(true));
    world.StepSeconds(1);
    EXPECT_FALSE(snap.SetSnap(true));
    EXPECT_FALSE(Tweens::IsTweening(Ring(0).node()));
    EXPECT_TRUE(AllRings(true, Vector3(1.f)));
}

TEST_F(SnapVisualTest, InAndOutWithinTheStaggerLeavesRingsHidden) {
    socket.Init();
    snap.SetSnap(true);
    // Short of the 0.05 s at which ring 1 would start, so only ring 0 is on its way when the state
    // flips.
    world.StepSeconds(0.03);  // ring 0 has started growing and shows
    ASSERT_TRUE(Ring(0).enabled());
    snap.SetSnap(false);
    // Rings 1 and 2 start growing only after the reversal, so they never show.
    for (int frame = 0; frame < 60; ++frame) {
        world.StepFrame();
        ASSERT_FALSE(Ring(1).enabled()) << frame;
        ASSERT_FALSE(Ring(2).enabled()) << frame;
    }
    EXPECT_FALSE(snap.IsSnapped());
    EXPECT_TRUE(AllRings(false, Vector3(0.f)));
}

// A shrinking ring is disabled once its tween completes. Showing the highlight again 0.03 s into
// the shrink must overrule that, or rings would vanish after the state says shown.
TEST_F(SnapVisualTest, OutAndInAgainLeavesRingsShown) {
    socket.Init();
    snap.SetSnap(true);
    world.StepSeconds(1);
    snap.SetSnap(false);
    world.StepSeconds(0.03);
    snap.SetSnap(true);
    world.StepSeconds(1.2);
    EXPECT_TRUE(AllRings(true, Vector3(1.f)));
}

}  // namespace
