/*
 * Checks that the world shapes of 2D colliders, and the physics queries that search them, keep up
 * with changes to nodes and shapes. The tests build a PhysicsBoard, move, turn, scale or edit its
 * colliders, then ask the static Physics2D functions, which take no board and so work on shared
 * state. Expected numbers are worked out by hand, except in the random test, which compares the
 * queries with a direct loop over the colliders. Moves are seen by the next query while automatic
 * syncing is on; the last test switches it off and has to switch it on again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PhysicsBoard.h"

using namespace tanglo;
using tanglo::test::PhysicsBoard;

namespace {

constexpr float kRoot2 = 1.41421356f;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Distance from the given point to the first collider towards +x, within 100 units. A miss gives
// -1, which no real hit can return, so tables can hold hits and misses in one column.
float DistanceAlongX(Vector2 from) {
    RaycastHit2D h = Physics2D::Raycast(from, {1, 0}, 100);
    return h ? h.distance : -1;
}

TEST(Collider2DTransform, ShapeFollowsPositionRotationAndScale) {
    // A unit-half square seen by a ray along y = 0 from x = 0 (or as noted).
    // clang-format off
    const struct {
        // Printed with a failure to tell the cases apart. The square reaches 1 to each side of its
        // centre, so at x = 10 the ray meets it at 9. Scaled by 3 in x it starts at 7; turned 45
        // degrees its corner points at the ray, sqrt(2) before the centre.
        const char* what;
        Vector3 position, euler, scale;
        Vector2 rayFrom;
        float expect;
    } cases[] = {
        {"moved", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0}, 9},
        {"turned 45 about z: a corner first", {10, 0, 0}, {0, 0, 45}, {1, 1, 1}, {0, 0}, 10 - kRoot2},
        {"scaled in x", {10, 0, 0}, {0, 0, 0}, {3, 1, 1}, {0, 0}, 7},
        {"scaled in y only: the ray above the unscaled square hits", {10, 0, 0}, {0, 0, 0}, {1, 2, 1}, {0, 1.5f}, 9},
        {"squashed in y: the same ray misses", {10, 0, 0}, {0, 0, 0}, {1, 0.5f, 1}, {0, 0.75f}, -1},
        {"mirrored", {10, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {0, 0}, 9},
        {"depth does not matter", {10, 0, -1}, {0, 0, 0}, {1, 1, 1}, {0, 0}, 9},
    };
    // clang-format on
    for (auto& c : cases) {
        // A new board for each case, so the ray has just this one square to meet.
        PhysicsBoard b;
        Node& n = b.At("s", {0, 0});
        n.AddComponent<PolygonCollider2D>(PhysicsBoard::SquarePoints(1));
        n.SetLocalPosition(c.position);
        n.SetLocalEulerAngles(c.euler);
        n.SetLocalScale(c.scale);
        EXPECT_NEAR(DistanceAlongX(c.rayFrom), c.expect, 1e-4f) << c.what;
    }
}

TEST(Collider2DTransform, AncestorChangesAfterAQueryAreSeen) {
    PhysicsBoard b;
    Node& holder = b.At("holder", {0, 0});
    Node& mid = b.At("mid", {0, 0}, "Default", &holder);
    PolygonCollider2D& pin = b.Square("pin", {2, 0}, 0.5f, "Wall", &mid);
    // The left side is at 2 - 0.5 = 1.5, which is 6.5 from the start. This query has to run before
    // the changes below, as the test is about results that were already computed once.
    EXPECT_NEAR(DistanceAlongX({-5, 0}), 6.5f, 1e-4f);  // cached now

    // clang-format off
    const struct {
        const char* what;
        std::function<void()> change;
        // The steps build on each other, so their order matters. After the holder moves up 3 and
        // mid turns 90 degrees, the local (2, 0) points up and gives (0, 5); doubling the holder's
        // scale makes it 3 + 2 * 2 = 7; a local (1, 0) then gives 3 + 2 * 1 = 5. The offset of 0.5
        // becomes 1 unit upwards, hence (0, 6).
        Vector2 center;
    } steps[] = {
        {"grandparent moves", [&] { holder.SetLocalPosition({0, 3, 0}); }, {2, 3}},
        {"parent turns 90", [&] { mid.SetLocalEulerAngles({0, 0, 90}); }, {0, 5}},
        {"grandparent scales", [&] { holder.SetLocalScale({2, 2, 1}); }, {0, 7}},
        {"collider node moves", [&] { pin.node().SetLocalPosition({1, 0, 0}); }, {0, 5}},
        {"reparented to the root, keeping its place", [&] { pin.node().SetParent(nullptr); }, {0, 5}},
        {"the old parent moves: no effect now", [&] { holder.SetLocalPosition({50, 50, 0}); }, {0, 5}},
        // Its world rotation (90) and scale (2) apply to the offset as well.
        {"offset", [&] { pin.SetOffset({0.5f, 0}); }, {0, 6}},
    };
    // clang-format on
    for (auto& s : steps) {
        s.change();
        Bounds bb = pin.bounds();
        ExpectNear(XY(bb.center), s.center);
        // The index sees it too: the point query at the new centre finds it.
        EXPECT_EQ(Physics2D::OverlapPoint(s.center), &pin) << s.what;
    }
}

TEST(Collider2DTransform, CircleRadiusScalesWithTheLargerAxis) {
    PhysicsBoard b;
    CircleCollider2D& c = b.Circle("knob", {0, 0}, 0.5f);
    c.SetOffset({1, 0});
    // A circle stays a circle under uneven scale: the radius takes the larger factor, 0.5 * 3 =
    // 1.5, while the offset is scaled per axis, so 1 in x becomes 2.
    c.node().SetLocalScale({2, 3, 1});
    EXPECT_NEAR(c.worldRadius(), 1.5f, 1e-6f);
    ExpectNear(c.worldCenter(), {2, 0});
    // Exactly on the rim counts as overlapping; 0.1 further out does not.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), &c);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1.6f}), nullptr);
    // A refused radius is reported by the return value. The accepted 1 then gives 1 * 3 = 3 in
    // world units.
    EXPECT_FALSE(c.SetRadius(-1));
    EXPECT_TRUE(c.SetRadius(1));
    EXPECT_NEAR(c.worldRadius(), 3, 1e-6f);
}

TEST(Collider2DTransform, PolygonPointsAreSettableAndRefuseNonFinite) {
    PhysicsBoard b;
    PolygonCollider2D& p = b.At("p", {10, 0}).AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(p.hasShape());  // no outline yet
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    ASSERT_TRUE(p.SetPoints({{-1, -1}, {1, -1}, {0, 1}}));
    // At y = 0 the left side, from (-1, -1) to (0, 1), is halfway up at x = -0.5, so the ray stops
    // at 9.5.
    EXPECT_NEAR(DistanceAlongX({0, 0}), 9.5f, 1e-4f);
    EXPECT_FALSE(p.SetPoints({{0, 0}, {INFINITY, 0}, {0, 1}}));
    EXPECT_EQ(p.pointCount(), 3u);
    ExpectNear(p.worldPoints()[2], {10, 1});
}

TEST(Collider2DTransform, NonFiniteTransformGivesNoShapeAndRecovers) {
    PhysicsBoard b;
    PolygonCollider2D& s = b.Square("s", {0, 0}, 1);
    b.Square("other", {5, 0}, 1);
    // One NaN in the scale spoils all world points, so the collider drops out of queries. It must
    // not disturb the others: the second square is still hit at 4, which is 9 from the start. A
    // finite scale brings the first one back.
    s.node().SetLocalScale({NAN, 1, 1});
    EXPECT_FALSE(s.hasShape());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NEAR(DistanceAlongX({-5, 0}), 9, 1e-4f);  // the other one is still found
    s.node().SetLocalScale({1, 1, 1});
    EXPECT_NEAR(DistanceAlongX({-5, 0}), 4, 1e-4f);
}

// The index must agree with asking every collider directly, however the
// colliders move, reshape, switch on and off between queries.
TEST(Collider2DTransform, IndexAgreesWithBruteForceUnderRandomChanges) {
    PhysicsBoard b;
    std::mt19937 gen(42);
    std::uniform_real_distribution<float> pos(-10, 10), unit(0, 1);
    std::vector<Collider2D*> all;
    // Ten squares, ten circles and ten open edges of three points. The fixed seed repeats the same
    // engine output on each run.
    for (int i = 0; i < 30; ++i) {
        std::string name = "c" + std::to_string(i);
        if (i % 3 == 0) all.push_back(&b.Square(name, {pos(gen), pos(gen)}, 0.5f + unit(gen)));
        if (i % 3 == 1) all.push_back(&b.Circle(name, {pos(gen), pos(gen)}, 0.3f + unit(gen)));
        if (i % 3 == 2)
            all.push_back(
                &b.Edge(name, {{pos(gen), pos(gen)}, {pos(gen), pos(gen)}, {pos(gen), pos(gen)}}));
    }
    // Registration order as the physics world should keep it: re-enabling
    // moves a collider to the end.
    std::vector<Collider2D*> order = all;
    // Counts queries that found something. Most random points could hit nothing, and comparing
    // null with null would prove little, so the end of the test asks for more than 50 hits.
    int checkedHits = 0;
    for (int round = 0; round < 200; ++round) {
        Collider2D* c = all[gen() % all.size()];
        switch (gen() % 5) {
            case 0:
                c->node().SetLocalPosition({pos(gen), pos(gen), 0});
                break;
            case 1:
                c->node().SetLocalEulerAngles({0, 0, unit(gen) * 360});
                break;
            case 2:
                // Factors stay between 0.5 and 1.5, so no collider collapses to nothing.
                c->node().SetLocalScale({0.5f + unit(gen), 0.5f + unit(gen), 1});
                break;
            case 3:
                c->SetEnabled(!c->enabled());
                // Removed in either case, then appended if now enabled. Disabled colliders are
                // thus missing from the list, and the brute force below skips them.
                std::erase(order, c);
                if (c->enabled()) order.push_back(c);
                break;
            case 4:
                // Only edges are reshaped, down to two points. For other colliders this round
                // changes nothing and the queries simply run again.
                if (auto* e = dynamic_cast<EdgeCollider2D*>(c))
                    e->SetPoints(std::vector<Vector2>{{pos(gen), pos(gen)}, {pos(gen), pos(gen)}});
                break;
        }
        for (int q = 0; q < 20; ++q) {
            Vector2 p{pos(gen), pos(gen)};
            // Brute force: the colliders' own tests, no index.
            Collider2D* expect = nullptr;
            // Where several colliders overlap the point, the first in registration order wins, so
            // the loop stops at the first match and the index has to choose the same one.
            for (Collider2D* x : order)
                if (x->OverlapPoint(p)) {
                    expect = x;
                    break;
                }
            EXPECT_EQ(Physics2D::OverlapPoint(p), expect) << "round " << round;
            checkedHits += expect != nullptr;
            // Zero-length circle casts: every overlapping live collider, once.
            std::array<RaycastHit2D, 64> buf;
            float r = unit(gen);
            // The buffer has 64 slots for at most 30 colliders, so the count cannot be cut short
            // by a full buffer.
            int n = Physics2D::CircleCastNonAlloc(p, r, {1, 0}, 0, LayerMask::Everything, buf);
            int want = 0;
            // A collider counts if its closest point lies within r. The 1e-5 absorbs rounding for
            // circles that just touch.
            for (Collider2D* x : order)
                if (x->hasShape() && Magnitude(x->ClosestPoint(p) - p) <= r + 1e-5f) ++want;
            EXPECT_EQ(n, want) << "round " << round;
        }
    }
    EXPECT_GT(checkedHits, 50);
}

}  // namespace

namespace {

TEST(Collider2DTransform, WithoutAutoSyncMovesWaitForSyncButEditsDoNot) {
    PhysicsBoard b;
    // The three stand in line along the ray, with near sides at 9, 20 and 29. Disabling the front
    // one reveals the next, which is how the later steps tell them apart.
    PolygonCollider2D& s = b.Square("s", {10, 0}, 1);
    EdgeCollider2D& e = b.Edge("e", {{20, -1}, {20, 1}});
    CircleCollider2D& c = b.Circle("c", {30, 0}, 1);
    EXPECT_NEAR(DistanceAlongX({0, 0}), 9, 1e-4f);
    Physics2D::SetAutoSyncTransforms(false);
    s.node().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(DistanceAlongX({0, 0}), 9, 1e-4f);  // as of the last sync
    Physics2D::SyncTransforms();
    EXPECT_NEAR(DistanceAlongX({0, 0}), 4, 1e-4f);
    // Edits to the shapes themselves are seen at once.
    s.SetEnabled(false);
    // The square was hit at 4; with it gone the edge at x = 20 is the first hit, without a call to
    // SyncTransforms.
    EXPECT_NEAR(DistanceAlongX({0, 0}), 20, 1e-4f);
    e.SetPoints(std::vector<Vector2>{{15, -1}, {15, 1}});
    EXPECT_NEAR(DistanceAlongX({0, 0}), 15, 1e-4f);
    e.SetEnabled(false);
    c.SetRadius(25);
    // Centre 30 less the new radius 25 gives 5.
    EXPECT_NEAR(DistanceAlongX({0, 0}), 5, 1e-4f);
    c.SetEnabled(false);
    // A collider moved while disabled shows up where it now is.
    s.node().SetLocalPosition({3, 0, 0});
    s.SetEnabled(true);
    // Enabling takes up the node's present position, 3 - 1 = 2, although no sync was asked for
    // since the move.
    EXPECT_NEAR(DistanceAlongX({0, 0}), 2, 1e-4f);
    Physics2D::SetAutoSyncTransforms(true);
    s.node().SetLocalPosition({7, 0, 0});
    EXPECT_NEAR(DistanceAlongX({0, 0}), 6, 1e-4f);
}

}  // namespace
