// One movement step of the rope: pushing the end out of a wall, wrapping
// the last segment around a pin through the navigation map, unwinding, and
// the closest-edge search the push-out relies on.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "support/RopeFixture.h"

namespace tanglo::testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

using RopeWrapTest = RopeFixture;

// A square pin of half size 0.5 at the origin; its edges in list order are
// bottom, right, top, left.
struct PushCase {
    const char* what;
    Vector2 target;
    Vector2 expected;
};

TEST_F(RopeWrapTest, AStepInsideAWallEndsJustBeyondTheNearestEdge) {
    board.AddSquarePin({0, 0}, 0.5f);
    RopeParts r = board.AddRope({0.1f, 3, 0});
    Activate();
    for (PushCase c :
         {PushCase{"near the top edge", {0.1f, 0.4f}, {0.1f, 0.51f}},
          PushCase{"near the right edge", {0.45f, 0.f}, {0.51f, 0.f}},
          PushCase{"near the bottom edge", {-0.3f, -0.45f}, {-0.3f, -0.51f}},
          PushCase{"corner, the top line is nearer", {0.4f, 0.45f}, {0.4f, 0.51f}},
          PushCase{"corner, equal: right is listed first", {0.45f, 0.45f}, {0.51f, 0.45f}},
          PushCase{"outside: left alone", {0.7f, 0.2f}, {0.7f, 0.2f}}}) {
        SCOPED_TRACE(c.what);
        r.rope->ResolvePoints(c.target);
        ExpectNear(XY(r.rope->Points().back()), c.expected);
        EXPECT_EQ(r.rope->Points().back().z, 0.f);
    }
}

TEST_F(RopeWrapTest, APinOutsideTheWallLayerDoesNotPushTheEnd) {
    WallPin& pin = board.AddSquarePin({0, 0}, 0.5f);
    pin.node().SetLayer(LayerMask::NameToLayer("Default"));
    RopeParts r = board.AddRope({0.1f, 3, 0});
    Activate();
    r.rope->ResolvePoints({0.1f, 0.4f});
    ExpectNear(XY(r.rope->Points().back()), {0.1f, 0.4f});
}

TEST_F(RopeWrapTest, ClosestPointSkipsDegenerateEdgesAndUsesTheInfiniteLine) {
    Node& n = world.CreateNode("Poly");
    n.SetPosition({2, 1, 0});
    // The first edge has zero length: its distance is NaN and never kept.
    auto& poly = n.AddComponent<PolygonCollider2D>(std::vector<Vector2>{
        {-0.5f, -0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    ExpectNear(Rope3D::FindClosestPointOnPolygon(poly, {2.1f, 0.55f}), {2.1f, 0.5f});
    // The foot lies on the line through the edge, also beyond its ends.
    ExpectNear(Rope3D::FindClosestPointOnPolygon(poly, {3.5f, 0.4f}), {3.5f, 0.5f});
    // Turned with its node.
    n.SetRotation(AngleAxis(90, {0, 0, 1}));
    ExpectNear(Rope3D::FindClosestPointOnPolygon(poly, {2.45f, 1.1f}), {2.5f, 1.1f}, 1e-5f);
}

TEST_F(RopeWrapTest, DistanceToLineIsTheDistanceToTheInfiniteLine) {
    EXPECT_NEAR(Rope3D::DistanceFromPointToLine({0, 0}, {2, 0}, {5, 3}), 3.f, 1e-6f);
    EXPECT_NEAR(Rope3D::DistanceFromPointToLine({0, 0}, {1, 1}, {1, 0}), std::sqrt(0.5f), 1e-6f);
    EXPECT_TRUE(std::isnan(Rope3D::DistanceFromPointToLine({1, 1}, {1, 1}, {1, 0})));
}

// Hole at (-2, 0), pin of half size 0.5 at the origin (its navigation outline
// grows by 0.05, so its detour corners are at +-0.55). The end goes above
// the pin, then to its right: the rope catches over the top.
class RopeWrapAroundPinTest : public RopeFixture {
protected:
    void SetUp() override {
        board.AddSquarePin({0, 0}, 0.5f);
        r = board.AddRope({-2, 0, 0});
        Activate();
        r.rope->ResolvePoints({0.5f, 1.5f});
        ASSERT_EQ(r.rope->Points().size(), 6u);
        pBefore = r.rope->Points()[4];
        r.rope->ResolvePoints({1, 0});
    }
    RopeParts r;
    Vector3 pBefore{0.f};
};

TEST_F(RopeWrapAroundPinTest, ABlockedSegmentIsReplacedByTheDetourCorners) {
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), 8u);
    // ..., P, the corner nearest P, the corner nearest the end, the end.
    EXPECT_EQ(p[4], pBefore);
    ExpectNear(p[5], {-0.55f, 0.55f, 0}, 1e-4f);
    ExpectNear(p[6], {0.55f, 0.55f, 0}, 1e-4f);
    EXPECT_EQ(p[7], Vector3(1, 0, 0));
    // The end sees the point 5 % along from the last corner but not the
    // middle of the segment before it, so that corner stays.
    EXPECT_FALSE(r.rope->TryUnwind());
    EXPECT_EQ(p.size(), 8u);
}

TEST_F(RopeWrapAroundPinTest, TheStartCurveIsFrozenWhileWrapped) {
    auto head = std::vector<Vector3>(r.rope->Points().begin(), r.rope->Points().begin() + 5);
    r.rope->ResolvePoints({1.2f, -0.8f});
    ASSERT_GE(r.rope->Points().size(), 8u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.rope->Points()[i], head[i]) << i;
}

TEST_F(RopeWrapAroundPinTest, GoingFurtherAroundAddsTheNextCorner) {
    r.rope->ResolvePoints({1, -1});
    r.rope->ResolvePoints({0, -1.2f});
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), 9u);
    ExpectNear(p[7], {0.55f, -0.55f, 0}, 1e-4f);
    // The path hugs the pin and never runs through it.
    for (size_t i = 5; i < p.size(); ++i) {
        Vector2 a = XY(p[i - 1]), b = XY(p[i]);
        EXPECT_FALSE(Physics2D::Raycast(a, b - a, Magnitude(b - a), LayerMask::GetMask("Wall")))
            << i;
    }
}

TEST_F(RopeWrapAroundPinTest, MovingBackUnwindsEveryCornerInOneStepAndRebuildsTheStart) {
    r.rope->ResolvePoints({1, 1.5f});
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), 6u);
    Vector3 hole{-2, 0, 0};
    ExpectNear(p[4], hole + Normalized(Vector3(1, 1.5f, 0) - hole) * 0.2f);
    EXPECT_EQ(p[5], Vector3(1, 1.5f, 0));
    ExpectNear(p[0], {-2, 0, -1});
}

TEST_F(RopeWrapAroundPinTest, UnwindDropsTheLastCornerAndKeepsTheEnd) {
    auto before = r.rope->Points();
    r.rope->Unwind();
    const auto& p = r.rope->Points();
    ASSERT_EQ(p.size(), before.size() - 1);
    EXPECT_EQ(p.back(), before.back());
    EXPECT_EQ(p[p.size() - 2], before[before.size() - 3]);
}

TEST_F(RopeWrapTest, WithoutADetourTheSegmentStaysStraightThroughTheWall) {
    // The map does not know this pin, so it offers the straight line only.
    NavMapComponent* nav = board.nav;
    board.nav = nullptr;
    board.AddSquarePin({0, 0}, 0.5f);
    board.nav = nav;
    RopeParts r = board.AddRope({-2, 0, 0});
    Activate();
    r.rope->ResolvePoints({1, 1});
    r.rope->ResolvePoints({1, 0});
    EXPECT_EQ(r.rope->Points().size(), 6u);
    EXPECT_EQ(r.rope->Points().back(), Vector3(1, 0, 0));

    // No map at all: the same.
    r.rope->ResetLine(nullptr, r.visual, r.colliders);
    r.rope->ResolvePoints({1, 1});
    r.rope->ResolvePoints({1, 0});
    EXPECT_EQ(r.rope->Points().size(), 6u);
    EXPECT_EQ(r.rope->Points().back(), Vector3(1, 0, 0));
}

TEST_F(RopeWrapTest, ASixPointRopeNeverUnwinds) {
    RopeParts r = board.AddRope({0, 0, 0});
    Activate();
    auto before = r.rope->Points();
    EXPECT_FALSE(r.rope->TryUnwind());
    EXPECT_EQ(r.rope->Points(), before);
}

TEST_F(RopeWrapTest, DraggingInSmallStepsWrapsAndUnwindsTheSameWay) {
    board.AddSquarePin({0, 0}, 0.5f);
    RopeParts r = board.AddRope({-2, 0, 0});
    Activate();
    // Up, over the pin, down its right side and under it, in ordinary
    // finger steps.
    for (Vector2 d : {Vector2(0, 1.2f), Vector2(2.4f, 0), Vector2(0, -2.2f), Vector2(-1.4f, 0)}) {
        r.rope->UpdatePoints(d);
        r.rope->ClearQueue(true);
    }
    const auto& p = r.rope->Points();
    ASSERT_GE(p.size(), 9u);
    ExpectNear(p[p.size() - 2], {0.55f, -0.55f, 0}, 1e-4f);
    // And back the same way: the corners come off again, one by one.
    for (Vector2 d : {Vector2(1.4f, 0), Vector2(0, 2.2f), Vector2(-2.4f, 0)}) {
        r.rope->UpdatePoints(d);
        r.rope->ClearQueue(true);
    }
    EXPECT_EQ(r.rope->Points().size(), 6u);
}

}  // namespace
}  // namespace tanglo::testing
