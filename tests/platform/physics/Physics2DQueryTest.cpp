/*
 * Checks the 2D queries (ray casts, circle casts and point overlaps) against small scenes whose
 * answers can be worked out by hand. A PhysicsBoard puts named shapes into a world, and the static
 * Physics2D calls search whichever World is current, so that world must stay current while a query
 * runs. The NonAlloc forms fill the caller's buffer and return a count, which Round turns into
 * name and distance pairs so that a whole result list is compared at once. Some cases change
 * colliders between queries, and there the order of the steps is part of the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsBoard.h"

using namespace tanglo;
using tanglo::test::PhysicsBoard;

namespace {

// A hit cut down to what the tables compare. The defaulted == lets vectors of it be compared
// whole, and the stream operator below gives gtest something readable to print on a mismatch.
struct Seen {
    std::string name;
    float distance;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.name << "@" << s.distance;
}

// Rounds distances to four decimals so that exact == works on them: 8.50003 becomes 85000.3, then
// 85000, then 8.5. It reads just the first count entries, so count must not exceed the size of
// hits, and each of those hits must have a node.
std::vector<Seen> Round(std::span<const RaycastHit2D> hits, int count) {
    std::vector<Seen> out;
    for (int i = 0; i < count; ++i)
        out.push_back({hits[i].node()->name(), std::round(hits[i].distance * 1e4f) / 1e4f});
    return out;
}

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Along y = 0 from x = -10: a square at 0 (|x| <= 1), a circle at 5 (r 1) and
// a vertical edge at x = 8, each on its own layer.
struct Lineup : PhysicsBoard, ::testing::Test {
    Lineup() {
        Square("wall", {0, 0}, 1, "Wall");
        Circle("knob", {5, 0}, 1, "Obstacle");
        Edge("rope", {{8, -1}, {8, 1}}, "Rope");
    }
    // Has room for more than the three shapes, so results are cut off only where a test passes a
    // shorter span. Entries past the returned count may be left over from an earlier cast and must
    // not be read.
    std::array<RaycastHit2D, 8> buf;
};

TEST_F(Lineup, RaycastHitsInDistanceOrderCappedByTheBuffer) {
    const struct {
        size_t cap;
        int mask;
        std::vector<Seen> expect;
    } cases[] = {
        {8, LayerMask::Everything, {{"wall", 9}, {"knob", 14}, {"rope", 18}}},
        {2, LayerMask::Everything, {{"wall", 9}, {"knob", 14}}},
        {0, LayerMask::Everything, {}},
        {8, LayerMask::GetMask("Rope", "Obstacle"), {{"knob", 14}, {"rope", 18}}},
        {8, LayerMask::GetMask("Rope"), {{"rope", 18}}},
        {8, LayerMask::GetMask("Pin"), {}},
    };
    for (auto& c : cases) {
        std::span<RaycastHit2D> out(buf.data(), c.cap);
        // The return value is the number of hits written, not the number found: with cap 2 it must
        // be 2, or Round would read past the span. The near surfaces lie at x = -1, 4 and 8, which
        // from x = -10 gives 9, 14 and 18.
        int n = Physics2D::RaycastNonAlloc({-10, 0}, {1, 0}, 100, c.mask, out);
        EXPECT_EQ(Round(out, n), c.expect) << "cap " << c.cap << " mask " << c.mask;
    }
}

TEST_F(Lineup, RaycastReportsPointNormalAndFraction) {
    const struct {
        int mask;
        Vector2 point, normal;
        float distance;
    } cases[] = {
        {LayerMask::GetMask("Wall"), {-1, 0}, {-1, 0}, 9},
        {LayerMask::GetMask("Obstacle"), {4, 0}, {-1, 0}, 14},
        {LayerMask::GetMask("Rope"), {8, 0}, {-1, 0}, 18},
    };
    for (auto& c : cases) {
        // The direction has length 2, yet distances stay in world units: the square is 9 away, not
        // 4.5. The fraction is relative to the cast length, so here it is 9 / 20 = 0.45.
        RaycastHit2D hit = Physics2D::Raycast({-10, 0}, {2, 0}, 20, c.mask);
        ASSERT_TRUE(hit) << c.mask;
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.fraction, c.distance / 20, 1e-5f);
    }
    EXPECT_FALSE(Physics2D::Raycast({-10, 0}, {1, 0}, 8.9f));  // stops short of the square
    EXPECT_FALSE(Physics2D::Raycast({-10, 0}, {-1, 0}, 100));  // pointing away
}

TEST_F(Lineup, CircleCastHitsWithTheRadius) {
    int n = Physics2D::CircleCastNonAlloc({-10, 0}, 0.5f, {1, 0}, 100, LayerMask::Everything, buf);
    // The circle's front touches first, so each distance is the ray's less the radius: 9 - 0.5 =
    // 8.5.
    EXPECT_EQ(Round(buf, n), (std::vector<Seen>{{"wall", 8.5f}, {"knob", 13.5f}, {"rope", 17.5f}}));
    ExpectNear(buf[0].point, {-1, 0});
    // The centroid is the circle's centre at contact, -10 + 8.5 = -1.5, while the point is on the
    // shape, one radius further on.
    ExpectNear(buf[0].centroid, {-1.5f, 0});
    ExpectNear(buf[1].point, {4, 0});
    ExpectNear(buf[2].point, {8, 0});
}

TEST_F(Lineup, CastsStartingInsideReportDistanceZero) {
    // clang-format off
    const struct {
        const char* what;
        Vector2 origin;
        float radius;
        std::vector<Seen> expect;
    } cases[] = {
        {"ray inside the square", {0.5f, 0}, 0, {{"wall", 0}, {"knob", 3.5f}, {"rope", 7.5f}}},
        {"ray on the square's edge", {1, 0}, 0, {{"wall", 0}, {"knob", 3}, {"rope", 7}}},
        {"ray on the rope", {8, 0.5f}, 0, {{"rope", 0}}},
        {"circle overlapping the square", {1.3f, 0}, 0.5f, {{"wall", 0}, {"knob", 2.2f}, {"rope", 6.2f}}},
        {"circle touching the rope", {7.5f, 0}, 0.5f, {{"rope", 0}}},
        {"circle inside the knob", {5, 0}, 0.1f, {{"knob", 0}, {"rope", 2.9f}}},
    };
    // clang-format on
    for (auto& c : cases) {
        // Radius 0 makes this a ray cast, so one call serves both kinds of row. Shapes wholly
        // behind the start are not reported, which is why the rows starting on the rope list
        // nothing else. For the overlapping circle the knob is at 4 - 0.5 - 1.3 = 2.2.
        int n = Physics2D::CircleCastNonAlloc(c.origin, c.radius, {1, 0}, 100,
                                              LayerMask::Everything, buf);
        EXPECT_EQ(Round(buf, n), c.expect) << c.what;
    }
    // Inside: the point is the origin and the normal faces back along the cast.
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.2f}, {0, 1}, 5, LayerMask::GetMask("Wall"));
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {0.5f, 0.2f});
    ExpectNear(hit.normal, {0, -1});
    // Overlapping from outside: the point is the nearest on the shape.
    hit = Physics2D::CircleCast({1.3f, 0.2f}, 0.5f, {1, 0}, 5, LayerMask::GetMask("Wall"));
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {1, 0.2f});
    // The normal points from the shape to the circle's centre, not back along the cast, which
    // would be (-1, 0). The two rules differ by whether the centre itself is inside the shape.
    ExpectNear(hit.normal, {1, 0});
}

TEST_F(Lineup, ZeroNegativeAndDirectionlessCastsTestTheStartOnly) {
    const struct {
        const char* what;
        Vector2 origin, dir;
        float distance;
        std::vector<Seen> expect;
    } cases[] = {
        {"zero length inside", {0, 0}, {1, 0}, 0, {{"wall", 0}}},
        {"zero length outside", {-5, 0}, {1, 0}, 0, {}},
        {"negative length inside", {0, 0}, {1, 0}, -3, {{"wall", 0}}},
        {"negative length outside", {-1.5f, 0}, {1, 0}, -3, {}},
        {"NaN length", {-5, 0}, {1, 0}, NAN, {}},
        {"zero direction inside", {5, 0.5f}, {0, 0}, 50, {{"knob", 0}}},
        {"zero direction outside", {-5, 0}, {0, 0}, 50, {}},
    };
    for (auto& c : cases) {
        int n = Physics2D::RaycastNonAlloc(c.origin, c.dir, c.distance, LayerMask::Everything, buf);
        EXPECT_EQ(Round(buf, n), c.expect) << c.what;
        // With a zero length, distance / length would be 0 / 0, which is NaN and equal to nothing.
        // The fraction must be exactly 0 for these casts.
        for (int i = 0; i < n; ++i) EXPECT_EQ(buf[i].fraction, 0.f) << c.what;
    }
    RaycastHit2D still = Physics2D::Raycast({0, 0}, {0, 0}, 5);
    ASSERT_TRUE(still);
    ExpectNear(still.normal, {0, 0});  // no direction to face back along
}

TEST_F(Lineup, InfiniteLengthStillHits) {
    // An end point computed as origin + direction * length would have y = 0 * INFINITY, which is
    // NaN, so an unbounded cast cannot simply be turned into a segment that way.
    int n = Physics2D::RaycastNonAlloc({-10, 0}, {1, 0}, INFINITY, LayerMask::Everything, buf);
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(buf[2].distance, 18, 1e-4f);
}

// A "U" at the origin: notch x in (1, 2), y in (1, 3).
struct Notch : PhysicsBoard, ::testing::Test {
    Notch() {
        u = &At("u", {0, 0}, "Wall")
                 .AddComponent<PolygonCollider2D>(std::vector<Vector2>{
                     {0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    }
    // Points at the component added to the node, kept so that overlap results can be compared by
    // address.
    PolygonCollider2D* u;
};

TEST_F(Notch, RaysThroughTheNotch) {
    const struct {
        const char* what;
        Vector2 origin, dir;
        float distance;  // -1: no hit
        Vector2 point, normal;
    } cases[] = {
        {"down into the notch hits its floor", {1.5f, 5}, {0, -1}, 4, {1.5f, 1}, {0, 1}},
        {"across above the floor hits the left arm", {-1, 2}, {1, 0}, 1, {0, 2}, {-1, 0}},
        {"from inside the notch to the right arm", {1.5f, 2}, {1, 0}, 0.5f, {2, 2}, {-1, 0}},
        {"from inside the notch out of its mouth", {1.5f, 2}, {0, 1}, -1, {}, {}},
        {"over the top", {-1, 3.5f}, {1, 0}, -1, {}, {}},
        {"down a wall of the notch", {1, 5}, {0, -1}, 2, {1, 3}, {}},
    };
    for (auto& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, 10);
        if (c.distance < 0) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.point, c.point);
        // A zero normal in the table means "not checked". The ray down x = 1 meets the corner (1,
        // 3), where two edges join and either one's normal could be reported.
        if (c.normal != Vector2(0.f)) ExpectNear(hit.normal, c.normal);
    }
}

TEST_F(Notch, OverlapAndOneHitPerCollider) {
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2}), u);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), nullptr);  // the notch is outside
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1}), u);        // its floor is boundary
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}, LayerMask::GetMask("Rope")), nullptr);
    // This point is inside the left arm, so the mask alone accounts for the null.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2}, LayerMask::GetMask("Rope")), nullptr);
    // The ray crosses the outline six times; the polygon is reported once.
    std::array<RaycastHit2D, 8> buf;
    int n = Physics2D::RaycastNonAlloc({-1, 2}, {1, 0}, 10, LayerMask::Everything, buf);
    EXPECT_EQ(Round(buf, n), (std::vector<Seen>{{"u", 1}}));
    n = Physics2D::CircleCastNonAlloc({-1, 2}, 0.2f, {1, 0}, 10, LayerMask::Everything, buf);
    EXPECT_EQ(Round(buf, n), (std::vector<Seen>{{"u", 0.8f}}));
    // A circle that fits the notch passes down it to the floor; a wider one
    // catches on the arms' tops.
    RaycastHit2D fits = Physics2D::CircleCast({1.5f, 5}, 0.4f, {0, -1}, 10);
    // The notch is 1 wide, so a radius of 0.4 fits. The centre stops 0.4 above the floor at y = 1,
    // and 5 - 1.4 = 3.6.
    EXPECT_NEAR(fits.distance, 3.6f, 1e-4f);
    RaycastHit2D wide = Physics2D::CircleCast({1.5f, 5}, 0.6f, {0, -1}, 10);
    // The centre is 0.5 to the side of both corners at y = 3, so at contact it is sqrt(0.6² -
    // 0.5²), about 0.332, above them. The corners are 2 below the start, giving about 1.668.
    EXPECT_NEAR(wide.distance, 2 - std::sqrt(0.36f - 0.25f), 1e-4f);
}

TEST(Physics2D, CircleCastPastACornerTouchesTheCorner) {
    PhysicsBoard b;
    b.Square("s", {0, 0}, 1);
    // The centre travels 0.3 above the corner (-1, 1). It touches when it is 0.4 short of it, as
    // 0.3² + 0.4² = 0.5², so at x = -1.4 after 3.6. The normal is (-0.4, 0.3) / 0.5.
    RaycastHit2D hit = Physics2D::CircleCast({-5, 1.3f}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 3.6f, 1e-4f);
    ExpectNear(hit.point, {-1, 1});
    ExpectNear(hit.normal, {-0.8f, 0.6f});
    ExpectNear(hit.centroid, {-1.4f, 1.3f});
}

TEST(Physics2D, RayThroughAVertexAndAlongAnEdge) {
    PhysicsBoard b;
    b.At("diamond", {0, 0})
        .AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    b.Square("s", {10, 0}, 1);
    // This ray enters exactly where two edges share the vertex (-1, 0); a test that leaves out
    // both segment ends would miss it.
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 10).distance, 4, 1e-5f);
    EXPECT_NEAR(Physics2D::Raycast({-5, 1}, {1, 0}, 10).distance, 5, 1e-5f);  // the top vertex
    // The ray is parallel to the top edge and lies on it, so the usual line crossing has no single
    // solution. The hit is where the edge begins, x = 9.
    EXPECT_NEAR(Physics2D::Raycast({5, 1}, {1, 0}, 10).distance, 4, 1e-5f);   // along the top
}

TEST(Physics2D, EdgeColliderRadiusAndOpenEnds) {
    PhysicsBoard b;
    EdgeCollider2D& e = b.Edge("e", {{0, -1}, {0, 1}, {2, 1}});
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 10).distance, 5, 1e-5f);
    // Open: the polyline does not close back from (2,1) to (0,-1).
    EXPECT_FALSE(Physics2D::Raycast({1, -0.5f}, {1, 0}, 10));
    // (1, 0) lies exactly on the missing closing line y = x - 1, so a closed outline would report
    // it.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), &e);  // on the line
    ASSERT_TRUE(e.SetEdgeRadius(0.25f));
    RaycastHit2D hit = Physics2D::CircleCast({-5, 0}, 0.5f, {1, 0}, 10);
    // Both radii shorten the cast: 5 - 0.5 - 0.25 = 4.25. The point is then on the thickened
    // surface at x = -0.25, not on the line itself.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-5f);
    ExpectNear(hit.point, {-0.25f, 0});
    // 0.2 below the line y = 1, hence within the 0.25 radius.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0.8f}), &e);
    EXPECT_FALSE(e.SetEdgeRadius(-1));
    EXPECT_FALSE(e.SetEdgeRadius(NAN));
    // A refused radius leaves the earlier one in place.
    EXPECT_EQ(e.edgeRadius(), 0.25f);
}

TEST(Physics2D, EdgeColliderResetMovesWhatIsHit) {
    PhysicsBoard b;
    EdgeCollider2D& e = b.Edge("rope", {{0, -1}, {0, 1}}, "Rope");
    int rope = LayerMask::GetMask("Rope");
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, 10, rope));
    const std::vector<Vector2> moved{{3, -1}, {3, 0}, {3, 1}};
    ASSERT_TRUE(e.SetPoints(moved));
    EXPECT_EQ(e.edgeCount(), 2u);
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0}, 10, rope);
    EXPECT_NEAR(hit.distance, 8, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 6, rope));  // the old place is empty
    // Too few points: nothing to hit, and nothing in the way of others.
    ASSERT_TRUE(e.SetPoints(std::vector<Vector2>{{3, 0}}));
    EXPECT_FALSE(e.hasShape());
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 10, rope));
    // Non-finite points are refused and the old ones stay.
    ASSERT_TRUE(e.SetPoints(moved));
    EXPECT_FALSE(e.SetPoints(std::vector<Vector2>{{0, 0}, {NAN, 1}}));
    EXPECT_EQ(e.points(), moved);
    EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 10, rope).distance, 8, 1e-5f);
}

TEST(Physics2D, OverlapPointPicksTheFirstRegistered) {
    PhysicsBoard b;
    PolygonCollider2D& first = b.Square("first", {0, 0}, 1);
    PolygonCollider2D& second = b.Square("second", {0.5f, 0}, 1);
    // The first square covers x from -1 to 1 and the second from -0.5 to 1.5, so 0.5 is in both
    // and 1.25 in the second alone.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), &first);
    EXPECT_EQ(Physics2D::OverlapPoint({1.25f, 0}), &second);
    // Re-enabling registers anew, at the end.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), &second);
    // Equal distances keep registration order too.
    PolygonCollider2D& twin = b.Square("twin", {0.5f, 0}, 1);
    std::array<RaycastHit2D, 4> buf;
    int n = Physics2D::RaycastNonAlloc({0.5f, 5}, {0, -1}, 10, LayerMask::Everything, buf);
    // All three tops are at y = 1, so each distance is 5 - 1 = 4 and the order comes from
    // registration alone. Sorting hits by distance must therefore keep ties in order.
    EXPECT_EQ(Round(buf, n), (std::vector<Seen>{{"second", 4}, {"first", 4}, {"twin", 4}}));
    (void)twin;
}

TEST(Physics2D, OnlyLiveCollidersAreSeen) {
    PhysicsBoard b;
    Node& parent = b.At("parent", {0, 0});
    PolygonCollider2D& s = b.Square("s", {0, 0}, 1, "Default", &parent);
    auto seen = [] { return Physics2D::OverlapPoint({0, 0}) != nullptr; };
    const struct {
        const char* what;
        std::function<void()> change;
        bool expect;
    } steps[] = {
        {"live", [] {}, true},
        {"collider disabled", [&] { s.SetEnabled(false); }, false},
        {"collider enabled", [&] { s.SetEnabled(true); }, true},
        {"node inactive", [&] { s.node().SetActive(false); }, false},
        {"node active", [&] { s.node().SetActive(true); }, true},
        {"parent inactive", [&] { parent.SetActive(false); }, false},
        {"parent active", [&] { parent.SetActive(true); }, true},
        {"collider destroyed", [&] { b.world.Destroy(&s); }, false},
    };
    // The steps build on one another: each change starts from the state the previous one left, so
    // rows cannot be reordered or dropped freely. Every step that hides the collider, except the
    // last, is undone by the next, so each miss has a single cause.
    for (auto& step : steps) {
        step.change();
        EXPECT_EQ(seen(), step.expect) << step.what;
    }
    // The count drops as soon as Destroy is called, before the frame step that frees the object.
    EXPECT_EQ(b.physics().colliderCount(), 0u);
    b.world.StepFrame();  // freeing the destroyed collider leaves the index intact
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Physics2D, DestroyedNodeTakesItsCollidersOut) {
    PhysicsBoard b;
    Node& holder = b.At("level", {0, 0});
    b.Square("pin", {0, 0}, 1, "Wall", &holder);
    b.Circle("other", {5, 0}, 1);
    b.world.Destroy(&holder);
    // Destroying the parent hides the child's collider at once, with no frame step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    b.world.StepFrame();
    EXPECT_EQ(b.physics().colliderCount(), 1u);
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 0}));
}

TEST(Physics2D, NoCurrentWorldFindsNothing) {
    PhysicsBoard b;
    b.Square("s", {0, 0}, 1);
    // Queries look up the current world at call time. Without one they return their empty results:
    // null, a false hit or a count of 0.
    World::SetCurrent(nullptr);
    std::array<RaycastHit2D, 2> buf;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1));
    EXPECT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 1, {1, 0}, 1, -1, buf), 0);
    World::SetCurrent(&b.world);
    // The shapes stayed registered in their world while it was not current, so nothing has to be
    // added again.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
}

}  // namespace

namespace {

// The collision tracker's pattern: sweep a 0.1 circle along each segment of
// its own rope, from the segment's end back toward its start, stopping 0.01
// short, against Rope | Wall | Obstacle.
TEST(Physics2D, TrackerSweepSeesItsOwnRopeAndWhatItCrosses) {
    PhysicsBoard b;
    const std::vector<Vector2> own{{0, 0}, {2, 0}, {4, 0}};
    b.Edge("own", own, "Rope");
    b.Edge("crossing", {{3, -1}, {3, 1}}, "Rope");
    b.Square("pin", {1, 0.18f}, 0.1f, "Wall");        // its bottom 0.08 off the rope: in reach
    b.Square("far pin", {3.5f, 0.5f}, 0.1f, "Wall");  // 0.4 off: out of reach
    // This square covers both segments, so if its layer were on the mask it would show up at
    // distance 0 in every sweep.
    b.Square("ground", {2, 0}, 5, "Ground");          // not on the mask
    int mask = LayerMask::GetMask("Rope", "Wall", "Obstacle");
    std::array<RaycastHit2D, 32> buf;
    std::vector<std::vector<Seen>> perSegment;
    for (size_t i = 1; i < own.size(); ++i) {
        // d runs from the segment's end to its start, here (-2, 0). It is not normalised, and the
        // cast length is given separately as 2 - 0.01 = 1.99.
        Vector2 a = own[i], d = own[i - 1] - a;
        int n = Physics2D::CircleCastNonAlloc(a, 0.1f, d, Magnitude(d) - 0.01f, mask, buf);
        perSegment.push_back(Round(buf, n));
    }
    // Segment 1 (from x = 2 back to 0) starts on the rope itself, then meets
    // the pin's corner (1.1, 0.08) when the centre is at x = 1.1 + 0.06
    // (0.06² + 0.08² = 0.1²), 0.84 along.
    EXPECT_EQ(perSegment[0], (std::vector<Seen>{{"own", 0}, {"pin", 0.84f}}));
    // Segment 2 (from x = 4 back to 2): the crossing rope at x = 3, reached
    // when the circle's front is there.
    EXPECT_EQ(perSegment[1], (std::vector<Seen>{{"own", 0}, {"crossing", 0.9f}}));
}

}  // namespace
