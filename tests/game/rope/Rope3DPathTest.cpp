// The rope's path: start shape, the movement queue and its per-call budget,
// clamping to the input area, snapping and pinning.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "support/RopeFixture.h"

namespace tanglo::testing {
namespace {

// The quadratic Bezier in its closed form, to check the sampled start curve
// against something other than the rope's own interpolation.
Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

using RopePathTest = RopeFixture;

TEST_F(RopePathTest, ResetLineBuildsTheStartShapeAtTheHoleAndPlacesTheKnob) {
    const Vector3 hole{1, 2, 0.25f};
    RopeParts r = board.AddRope(hole, RopeColor::Blue, 0.3f);
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), 6u);

    Vector3 p0{1, 2, -1}, p2{1.3f, 2, 0}, control{1, 2, p2.z - hole.z};
    ExpectNear(p[0], p0);
    ExpectNear(p[1], Bezier(p0, control, p2, 0.25f));
    ExpectNear(p[2], Bezier(p0, control, p2, 0.5f));
    ExpectNear(p[3], Bezier(p0, control, p2, 0.75f));
    ExpectNear(p[4], p2);
    ExpectNear(p[5], {1.5f, 2, 0});
    // Beyond the end along the last segment, at the knob's own depth.
    ExpectNear(r.knob->node().position(), {1.5f + 0.3f, 2, hole.z});
    // The tube was drawn from the new points.
    EXPECT_EQ(r.visual->RingPoints().size(), 6u);
}

TEST_F(RopePathTest, FirstActivationMeasuresTheViewAndHandsTheTrackerThePoints) {
    RopeParts r = board.AddRope({0, 0, 0});
    Activate();
    EXPECT_NEAR(r.rope->ScreenBounds().x, 5.625f, 1e-5f);
    EXPECT_NEAR(r.rope->ScreenBounds().y, 10.f, 1e-5f);
    PhysicsFrame();
    ASSERT_TRUE(r.colliders->SetPointsCache().has_value());
    EXPECT_EQ(r.colliders->SetPointsCache()->size(), r.rope->Points().size());
}

// How one movement is cut into steps and how much of it one call works off.
struct QueueCase {
    const char* name;
    Vector2 diff;
    int totalSteps;               // steps the movement is cut into
    int processedInFirstCall;     // steps worked off by the same call
    std::vector<int> leftQueued;  // entry counts still queued afterwards
};

class RopeQueueTest : public RopeFixture, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(RopeQueueTest, CutsTheMovementIntoStepsAndKeepsTheBudget) {
    const QueueCase& c = GetParam();
    RopeParts r = board.AddRope({-2, 0, 0});
    Activate();
    Vector2 start = XY(r.rope->Points().back());

    r.rope->UpdatePoints(c.diff);
    Vector2 step = c.diff / static_cast<float>(c.totalSteps);
    Vector2 moved = XY(r.rope->Points().back()) - start;
    EXPECT_NEAR(moved.x, step.x * c.processedInFirstCall, 1e-4f);
    EXPECT_NEAR(moved.y, step.y * c.processedInFirstCall, 1e-4f);

    const auto& q = r.rope->Queue();
    ASSERT_EQ(q.size(), c.leftQueued.size());
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_EQ(q[i].second, c.leftQueued[i]) << "entry " << i;
        EXPECT_NEAR(q[i].first.x, step.x, 1e-6f);
        EXPECT_NEAR(q[i].first.y, step.y, 1e-6f);
    }

    // Whatever was left is worked off by later calls; the whole movement
    // arrives.
    r.rope->ClearQueue(true);
    moved = XY(r.rope->Points().back()) - start;
    EXPECT_NEAR(moved.x, c.diff.x, 1e-4f);
    EXPECT_NEAR(moved.y, c.diff.y, 1e-4f);
}

std::vector<int> Eights(int n) {
    return std::vector<int>(n, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RopeQueueTest,
    ::testing::Values(QueueCase{"half_unit_17_steps_8_8_1", {0.5f, 0}, 17, 17, {}},
                      QueueCase{"one_unit_34_steps_8_8_8_8_2", {1.0f, 0}, 34, 24, {8, 2}},
                      QueueCase{"four_units_capped_at_128_steps", {0, -4.f}, 128, 24, Eights(13)},
                      QueueCase{"diagonal_0_2_is_7_steps", {0.12f, 0.16f}, 7, 7, {}},
                      QueueCase{"zero_delta_is_one_zero_step", {0, 0}, 1, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopePathTest, FiveUnitsAreCutInto128LongerSteps) {
    RopeParts r = board.AddRope({-2, 0, 0});
    Activate();
    Vector2 start = XY(r.rope->Points().back());
    r.rope->UpdatePoints({5, 0});
    // 24 steps of 5/128 (about 0.039), not of 0.03.
    EXPECT_NEAR(r.rope->Points().back().x - start.x, 24 * 5.f / 128.f, 1e-4f);
    EXPECT_EQ(r.rope->QueuedSteps(), 104u);
}

TEST_F(RopePathTest, ABacklogIsWorkedOffBeforeTheNextMovement) {
    RopeParts r = board.AddRope({-2, -1, 0});
    Activate();
    Vector2 start = XY(r.rope->Points().back());
    r.rope->UpdatePoints({1, 0});  // 24 of 34 done, 8 + 2 left
    // The next call first finishes the x movement (8 + 2), then takes two
    // entries of 8 of its own 34 upward steps before the budget runs out.
    r.rope->UpdatePoints({0, 1});
    Vector2 moved = XY(r.rope->Points().back()) - start;
    EXPECT_NEAR(moved.x, 1.f, 1e-4f);
    EXPECT_NEAR(moved.y, 16.f / 34.f, 1e-4f);
    EXPECT_EQ(r.rope->QueuedSteps(), 18u);
}

TEST_F(RopePathTest, AZeroDeltaStillResolvesTheEndOnce) {
    board.AddSquarePin({0, 0}, 0.5f);
    RopeParts r = board.AddRope({0.1f, 3, 0});
    Activate();
    // Put the end inside the pin behind the resolver's back: one zero step
    // must push it out.
    r.rope->MutablePoints().back() = {0.1f, 0.45f, 0};
    r.rope->UpdatePoints({0, 0});
    EXPECT_TRUE(r.rope->Queue().empty());
    ExpectNear(r.rope->Points().back(), {0.1f, 0.51f, 0});
}

TEST_F(RopePathTest, ClampsStepTargetsToTheInputArea) {
    RopeParts r = board.AddRope({0, 0, 0});
    Activate();
    ASSERT_NEAR(r.rope->ScreenBounds().x, 5.625f, 1e-5f);
    struct Case {
        Vector2 in, out;
    };
    for (Case c :
         {Case{{10, -10}, {2.7f, -4.8f}}, Case{{-10, 10}, {-2.7f, 4.8f}}, Case{{1, -1}, {1, -1}}}) {
        Vector2 got = r.rope->ClampInputToScreenBounds(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f);
        EXPECT_NEAR(got.y, c.out.y, 1e-5f);
    }
    // A long drag past the corner leaves the end on it.
    r.rope->UpdatePoints({20, 20});
    r.rope->ClearQueue(true);
    ExpectNear(r.rope->Points().back(), {2.7f, 4.8f, 0}, 1e-4f);
}

TEST_F(RopePathTest, WithoutCornersTheStartCurveSwingsTowardTheEnd) {
    const Vector3 hole{0.5f, -0.5f, 0};
    RopeParts r = board.AddRope(hole);
    Activate();
    for (Vector2 target : {Vector2(0.5f, 1.5f), Vector2(-1.5f, -0.5f), Vector2(0.5f, -2.5f)}) {
        r.rope->ResolvePoints(target);
        const auto& p = r.rope->Points();
        ASSERT_EQ(p.size(), 6u);
        Vector3 dir = Normalized(Vector3(target, 0) - hole);
        ExpectNear(p[4], hole + dir * 0.2f);
        ExpectNear(p[5], Vector3(target, 0));
        ExpectNear(p[0], {hole.x, hole.y, -1});
    }
}

TEST_F(RopePathTest, OnTouchMovesTheKnobBeyondTheEndAndSnappedOnIt) {
    RopeParts r = board.AddRope({-2, 0, 0}, RopeColor::Red, 0.4f);
    Activate();
    r.rope->OnTouch({0.3f, 0}, false);
    Vector3 end = r.rope->Points().back();
    float z = r.knob->node().position().z;
    ExpectNear(r.knob->node().position(), {end.x + 0.4f, end.y, z});
    r.rope->OnTouch({0, 0}, true);
    ExpectNear(r.knob->node().position(), {end.x, end.y, z});
    EXPECT_EQ(r.rope->GetKnobPosition(), r.knob->node().position());
}

TEST_F(RopePathTest, SnapToTravelsTheWholeWayAndWrapsOnTheWay) {
    board.AddSquarePin({0, 0}, 0.3f);
    RopeParts r = board.AddRope({-2, 0.2f, 0});
    Activate();
    r.rope->UpdatePoints({0.2f, 0.4f});  // leaves nothing queued
    const Vector3 pinPoint{1.5f, 0, -0.5f};
    r.rope->UpdatePoints({0, 0.9f});  // leaves a backlog that SnapTo drops
    ASSERT_FALSE(r.rope->Queue().empty());
    r.rope->SnapTo(pinPoint);

    const auto& p = r.rope->Points();
    EXPECT_TRUE(r.rope->Queue().empty());
    EXPECT_GT(p.size(), 6u) << "the way behind the pin wraps the rope around it";
    ExpectNear(p.back(), {1.5f, 0, 0}, 1e-4f);
    // Snapped: the knob sits exactly on the end.
    ExpectNear(r.knob->node().position(), {p.back().x, p.back().y, r.knob->node().position().z});
    // No segment past the start curve runs through the pin.
    for (size_t i = 5; i < p.size(); ++i) {
        Vector2 a = XY(p[i - 1]), b = XY(p[i]);
        EXPECT_FALSE(Physics2D::Raycast(a, b - a, Magnitude(b - a), LayerMask::GetMask("Wall")))
            << "segment " << i;
    }
}

TEST_F(RopePathTest, PinAppendsTheEndCurveAtThePinPoint) {
    RopeParts r = board.AddRope({-2, 0, 0});
    Activate();
    Node& pinPoint = world.CreateNode("PinPoint");
    pinPoint.SetPosition({1, 0.5f, -0.7f});
    r.rope->SnapTo(pinPoint.position());
    auto before = r.rope->Points();
    Vector3 knobBefore = r.knob->node().position();

    r.rope->Pin(pinPoint);
    EXPECT_TRUE(r.rope->IsPinned);
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), before.size() - 1 + 5);
    for (size_t i = 0; i + 1 < before.size(); ++i) EXPECT_EQ(p[i], before[i]) << i;
    Vector3 last = before.back(), prev = before[before.size() - 2];
    Vector3 e0 = last + 0.2f * Normalized(prev - last);
    Vector3 e4 = last + Vector3(0, 0, -1);
    size_t k = before.size() - 1;
    ExpectNear(p[k], e0);
    ExpectNear(p[k + 2], Bezier(e0, last, e4, 0.5f));
    ExpectNear(p.back(), {1, 0.5f, -1}, 1e-4f);
    // The knob only changes depth.
    ExpectNear(r.knob->node().position(), {knobBefore.x, knobBefore.y, -0.7f});
    EXPECT_EQ(r.visual->RingPoints().size(), p.size());
}

TEST_F(RopePathTest, ARopeNeverResetIgnoresMovesInsteadOfFailing) {
    Node& n = world.CreateNode("LooseRope");
    auto& rope = n.AddComponent<Rope3D>();
    Node& pinPoint = world.CreateNode("PinPoint");
    Activate();
    rope.OnTouch({1, 0}, false);
    rope.ClearQueue(true);
    rope.SnapTo({1, 1, 0});
    rope.Pin(pinPoint);
    EXPECT_TRUE(rope.Points().empty());
    EXPECT_TRUE(rope.Queue().empty());
    EXPECT_FALSE(rope.IsPinned);
}

TEST(RopeWithoutCameraTest, KeepsTheEndUnclampedWithoutAView) {
    World world;
    Node& n = world.CreateNode("Rope");
    n.SetPosition({-2, 0, 0});
    auto& rope = n.AddComponent<Rope3D>();
    rope.ResetLine(nullptr, nullptr, nullptr);
    world.StepFrame(0.0);
    rope.OnTouch({8, 9}, false);
    rope.ClearQueue(true);
    EXPECT_NEAR(rope.Points().back().x, -1.5f + 8, 1e-3f);
    EXPECT_NEAR(rope.Points().back().y, 9, 1e-3f);
}

TEST_F(RopePathTest, ChangeColorColoursTubeAndKnobWithTheDefaultSkin) {
    RopeParts r = board.AddRope({0, 0, 0});
    Color c{0.2f, 0.4f, 0.6f, 1};
    r.rope->ChangeColor(c, RopeColor::Purple);
    EXPECT_EQ(r.rope->RopeColor(), RopeColor::Purple);
    EXPECT_EQ(r.rope->RopeDisplayColor(), c);
    EXPECT_EQ(TubeColorOf(*r.rope), c);
    EXPECT_EQ(KnobColorOf(*r.rope), c);
}

}  // namespace
}  // namespace tanglo::testing
