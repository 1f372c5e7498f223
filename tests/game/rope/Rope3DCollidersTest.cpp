// The rope's collision tracker: rebuild cadence, contact begin/end reports
// for ropes, wall pins and obstacles, the colours they give the rope, and
// the one-off test of the segment a pinned rope would have.
#include <functional>

#include <gtest/gtest.h>

#include "game/rope/RopeColorExtension.h"
#include "platform/physics/EdgeCollider2D.h"
#include "support/RopeFixture.h"

namespace tanglo::testing {
namespace {

Color Palette(RopeColor c) {
    return RopeColorExtension::ToColor(c);
}

class RopeCollidersTest : public RopeFixture {
protected:
    // A rope whose tracker rebuilds on every physics step its end moved.
    RopeParts EagerRope(Vector3 hole, RopeColor c) {
        RopeParts r = board.AddRope(hole, c);
        r.colliders->UpdatePeriod = 0;
        return r;
    }
};

TEST_F(RopeCollidersTest, AContactBeginsOnceEndsOnceAndCanBeginAgain) {
    // The rope starts short, with its end at about (-1.5, 0), well away from this obstacle at (0,
    // 1).
    Obstacle& obstacle = board.AddObstacle({{0, 1}}, 0.2f);
    RopeParts r = EagerRope({-2, 0, 0}, RopeColor::Blue);
    Activate();
    PhysicsFrame();
    // The first physics step builds the collider although the end has not moved since the reset.
    // That makes the later counts one higher than the number of moves.
    ASSERT_EQ(r.colliders->RebuildCount(), 1);
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 0);

    // The target is the obstacle's own centre, so the last segment must run into its 0.2 radius.
    r.rope->ResolvePoints({0, 1});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 1);
    EXPECT_TRUE(obstacle.Intersecting());
    EXPECT_TRUE(r.rope->Intersecting());
    EXPECT_EQ(TubeColorOf(*r.rope), Palette(RopeColor::Red));

    // Still over it after another rebuild: no second begin.
    r.rope->ResolvePoints({0.05f, 1});
    PhysicsFrame();
    // One build at the start and one for each of the two moves. Without this check, a contact
    // count that stays at 1 could simply mean that the tracker had skipped the step.
    EXPECT_EQ(r.colliders->RebuildCount(), 3);
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 1);

    r.rope->ResolvePoints({0, -1});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 0);
    EXPECT_FALSE(obstacle.Intersecting());
    EXPECT_FALSE(r.rope->Intersecting());
    EXPECT_EQ(TubeColorOf(*r.rope), Palette(RopeColor::Blue));

    // The same target as the first time: the tracker must have forgotten the contact when it
    // ended, or this begin would go unreported.
    r.rope->ResolvePoints({0, 1});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 1);
    EXPECT_TRUE(obstacle.Intersecting());
}

TEST_F(RopeCollidersTest, RebuildsAtMostEveryThirdPhysicsStepWithPeriodTwo) {
    RopeParts r = board.AddRope({-2, 0, 0});
    ASSERT_EQ(r.colliders->UpdatePeriod, 2);
    Activate();
    std::vector<int> counts;
    for (int step = 0; step < 9; ++step) {
        // The end moves by 0.1 before every step, so there is always a change to pick up and only
        // the period can hold a rebuild back.
        r.rope->ResolvePoints({-1.f + 0.1f * step, 0.5f});
        PhysicsFrame();
        counts.push_back(r.colliders->RebuildCount());
    }
    // Steps 0, 3 and 6 rebuild, and the two steps after each of them are skipped even though the
    // end has moved.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

TEST_F(RopeCollidersTest, AnEndBackWhereItWasIsNoChange) {
    RopeParts r = EagerRope({-2, 0, 0}, RopeColor::Red);
    Activate();
    r.rope->ResolvePoints({0, 0.5f});
    PhysicsFrame();
    ASSERT_EQ(r.colliders->RebuildCount(), 1);

    // Away and back before the next step; the start curve moved in between,
    // but only the count and the end are compared.
    r.rope->ResolvePoints({1, 1});
    r.rope->ResolvePoints({0, 0.5f});
    PhysicsFrame();
    EXPECT_EQ(r.colliders->RebuildCount(), 1);

    r.rope->ResolvePoints({0, 0.6f});
    PhysicsFrame();
    // A move of 0.1 counts as a change, which shows that the step before was skipped for the equal
    // end and not because the tracker had stopped.
    EXPECT_EQ(r.colliders->RebuildCount(), 2);
    // The edge collider carries the rope's x, y.
    const auto& set = *r.colliders->SetPointsCache();
    ASSERT_EQ(set.size(), r.rope->Points().size());
    for (size_t i = 0; i < set.size(); ++i) EXPECT_EQ(set[i], XY(r.rope->Points()[i])) << i;
    auto* edge = r.colliders->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->points(), set);
}

TEST_F(RopeCollidersTest, CrossingRopesTurnBothRedAndBothBackWhenApart) {
    RopeParts a = EagerRope({-2, 0, 0}, RopeColor::Blue);
    RopeParts b = EagerRope({0.5f, -2, 0}, RopeColor::Green);
    Activate();
    // Rope a now lies along y = 0 and rope b along x = 0.5, so they cross near (0.5, 0).
    a.rope->ResolvePoints({2, 0});
    b.rope->ResolvePoints({0.5f, 2});
    PhysicsFrame();

    // Only the moving ropes sweep, but each crossing reaches both.
    EXPECT_EQ(a.rope->IntersectionRopes().size(), 1u);
    EXPECT_EQ(b.rope->IntersectionRopes().size(), 1u);
    EXPECT_TRUE(a.rope->Intersecting());
    EXPECT_TRUE(b.rope->Intersecting());
    EXPECT_EQ(TubeColorOf(*a.rope), Palette(RopeColor::Red));
    EXPECT_EQ(TubeColorOf(*b.rope), Palette(RopeColor::Red));
    // The warning hatch comes with the red, on both.
    EXPECT_TRUE(a.rope->Visual()->Warning());
    EXPECT_TRUE(b.rope->Visual()->Warning());
    // The knob keeps its colour while the tube is red.
    EXPECT_EQ(KnobColorOf(*a.rope), Palette(RopeColor::Blue));

    // Rope b now stays below y = -1, clear of a. Rope a has not moved, so it does not rebuild in
    // this step and has to learn of the end of the contact through b.
    b.rope->ResolvePoints({1.5f, -1.5f});
    PhysicsFrame();
    EXPECT_TRUE(a.rope->IntersectionRopes().empty());
    EXPECT_TRUE(b.rope->IntersectionRopes().empty());
    EXPECT_EQ(TubeColorOf(*a.rope), Palette(RopeColor::Blue));
    EXPECT_EQ(TubeColorOf(*b.rope), Palette(RopeColor::Green));
    EXPECT_FALSE(a.rope->Visual()->Warning());
    EXPECT_FALSE(b.rope->Visual()->Warning());
}

TEST_F(RopeCollidersTest, ARopeStillCrossingAnObstacleStaysRedWhenAnotherRopeLeaves) {
    // The obstacle sits on a's line at x = 1.5, a full unit to the right of where b crosses it, so
    // b touches a but never the obstacle.
    board.AddObstacle({{1.5f, 0}}, 0.1f);
    RopeParts a = EagerRope({-2, 0, 0}, RopeColor::Blue);
    RopeParts b = EagerRope({0.5f, -2, 0}, RopeColor::Green);
    Activate();
    a.rope->ResolvePoints({2, 0});
    b.rope->ResolvePoints({0.5f, 2});
    PhysicsFrame();
    b.rope->ResolvePoints({-1.5f, -1.5f});
    PhysicsFrame();
    EXPECT_TRUE(a.rope->IntersectionRopes().empty());
    EXPECT_EQ(a.rope->IntersectingObstacleCount, 1);
    // The red depends on what is still touched, not on the last report: the contact with b has
    // ended, but one obstacle is left.
    EXPECT_EQ(TubeColorOf(*a.rope), Palette(RopeColor::Red));
    EXPECT_EQ(TubeColorOf(*b.rope), Palette(RopeColor::Green));
}

struct PinCase {
    // The name becomes part of the test's name, so it must be unique within the suite and hold no
    // spaces or dashes.
    const char* name;
    RopeColor pinColor;
    bool turnsRed;
};

class RopeTouchesPinTest : public RopeCollidersTest,
                           public ::testing::WithParamInterface<PinCase> {};

TEST_P(RopeTouchesPinTest, OnlyAPinOfAnotherColourTurnsTheRopeRed) {
    const PinCase& c = GetParam();
    // The rope runs 0.05 below the pin: within the sweep, clear of the wall.
    WallPin& pin = board.AddSquarePin({0, 0.5f}, 0.2f, c.pinColor);
    RopeParts r = EagerRope({-2, 0.25f, 0}, RopeColor::Blue);
    Activate();
    r.rope->ResolvePoints({2, 0.25f});
    // Five points of the start curve and the end: the rope has not wrapped round the pin, so the
    // contact comes from a straight run beside it.
    ASSERT_EQ(r.rope->Points().size(), 6u);
    PhysicsFrame();

    // A pin of either colour is recorded as touched, on the pin and on the rope. The colour only
    // decides whether the touch counts as an intersection.
    EXPECT_EQ(pin.TouchingCount(), 1);
    EXPECT_EQ(r.rope->IntersectionWalls().size(), 1u);
    EXPECT_EQ(pin.IsCorrectTouch(), !c.turnsRed);
    EXPECT_EQ(r.rope->Intersecting(), c.turnsRed);
    EXPECT_EQ(TubeColorOf(*r.rope),
              c.turnsRed ? Palette(RopeColor::Red) : Palette(RopeColor::Blue));

    // The rope now slopes down from its hole and is about 0.6 below zero at the pin's x, far out
    // of reach.
    r.rope->ResolvePoints({2, -1.5f});
    PhysicsFrame();
    EXPECT_EQ(pin.TouchingCount(), 0);
    EXPECT_TRUE(r.rope->IntersectionWalls().empty());
    EXPECT_EQ(TubeColorOf(*r.rope), Palette(RopeColor::Blue));
}

INSTANTIATE_TEST_SUITE_P(Pins, RopeTouchesPinTest,
                         ::testing::Values(PinCase{"own_colour", RopeColor::Blue, false},
                                           PinCase{"other_colour", RopeColor::Yellow, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeCollidersTest, AnObstacleWithTwoCollidersCountsTwoContacts) {
    // The two circles cover x from -0.1 to 0.1 and from 0.5 to 0.7, both on the rope's line.
    board.AddObstacle({{0, 0}, {0.6f, 0}}, 0.1f);
    RopeParts r = EagerRope({-2, 0, 0}, RopeColor::Pink);
    Activate();
    r.rope->ResolvePoints({1.5f, 0});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 2);

    // An end at 0.3 falls in the gap between the circles, so one contact ends while the other goes
    // on and keeps the rope red.
    r.rope->ResolvePoints({0.3f, 0});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 1);
    EXPECT_EQ(TubeColorOf(*r.rope), Palette(RopeColor::Red));

    r.rope->ResolvePoints({-1, 1.5f});
    PhysicsFrame();
    EXPECT_EQ(r.rope->IntersectingObstacleCount, 0);
    EXPECT_EQ(TubeColorOf(*r.rope), Palette(RopeColor::Pink));
}

// The Blue rope runs from its hole at (-2, 0) to (0, 0); the pin ray goes
// from the point before its end, (-1.8, 0), to (2, 0) and 1 % on, to 2.038.
struct PinnedCase {
    const char* name;
    // May be empty, for a board with no neighbours; the test checks that before calling it.
    std::function<void(RopeBoard&)> build;
    bool crosses;
};

class RopePinnedSegmentTest : public RopeFixture,
                              public ::testing::WithParamInterface<PinnedCase> {};

TEST_P(RopePinnedSegmentTest, SeesWhatTheFinalSegmentWouldCross) {
    const PinnedCase& c = GetParam();
    // The neighbours go in before Activate and the physics step, so their colliders are in place
    // when the segment is tested.
    if (c.build) c.build(board);
    RopeParts r = board.AddRope({-2, 0, 0}, RopeColor::Blue);
    Activate();
    r.rope->ResolvePoints({0, 0});
    PhysicsFrame();
    ASSERT_TRUE(r.colliders->SetPointsCache().has_value())
        << "the rope's own collider must be there to ignore";
    EXPECT_EQ(r.rope->CheckIntersectionAsPinned({2, 0, -0.5f}), c.crosses);
}

// A vertical rope at x = 1 from y = -2 to 2, which the pin ray along y = 0 must meet. Its end is
// written straight into the points, because this runs before the board is activated and no
// resolver is wanted here.
void OtherRope(RopeBoard& b) {
    RopeParts o = b.AddRope({1, -2, 0}, RopeColor::Green);
    o.colliders->UpdatePeriod = 0;
    // Its tracker gives its edge collider points on the first physics step.
    o.rope->MutablePoints().back() = {1, 2, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RopePinnedSegmentTest,
    ::testing::Values(PinnedCase{"nothing_but_its_own_collider", nullptr, false},
                      PinnedCase{"pin_of_its_colour",
                                 [](RopeBoard& b) {
                                     // This pin covers x from 0.9 to 1.1, right across the ray.
                                     // Only its colour, the same as the rope's, keeps it from
                                     // counting.
                                     b.AddSquarePin({1, 0}, 0.1f, RopeColor::Blue);
                                 },
                                 false},
                      PinnedCase{"pin_of_another_colour",
                                 [](RopeBoard& b) {
                                     b.AddSquarePin({1, 0}, 0.1f, RopeColor::Gray);
                                 },
                                 true},
                      PinnedCase{"obstacle_within_the_extension",
                                 [](RopeBoard& b) {
                                     // The near edge is at 2.12 - 0.1 = 2.02, beyond the pin point
                                     // at 2 but short of the ray's end at 2.038.
                                     b.AddObstacle({{2.12f, 0}}, 0.1f);
                                 },
                                 true},
                      PinnedCase{"obstacle_beyond_the_extension",
                                 [](RopeBoard& b) {
                                     // The near edge is at 2.06, just past the ray's end. Together
                                     // with the case above, this holds the extension between 0.02
                                     // and 0.06.
                                     b.AddObstacle({{2.16f, 0}}, 0.1f);
                                 },
                                 false},
                      PinnedCase{"another_rope", OtherRope, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tanglo::testing
