/*
 * Checks the 2D geometry functions that take plain points and numbers: rays and swept circles
 * against segments and circles, overlap tests, point in polygon and closest points. Most tests run
 * a table of hand-worked cases and print a case's label or point on failure. Ray functions return
 * an optional distance, which Or flattens so that hits and misses fit one table column. The
 * notched polygon kU serves several tests, one of which compares the results with Boost.Geometry
 * on random points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include "platform/physics/Geometry2D.h"

using namespace tanglo;

namespace {

constexpr float kNone = -1;  // "no hit" in the tables below
const Vector2 kRight{1, 0};

// A hit distance is not negative, so kNone cannot be mistaken for one, and a missing or unexpected
// hit fails the same EXPECT_NEAR as a wrong distance.
float Or(std::optional<float> t) {
    return t ? *t : kNone;
}

// Distances are measured along a unit direction, which is why the diagonal case normalises (1, 1):
// it meets the segment at (1, 1), sqrt(2) away. End points, the origin and the full length all
// count as hits. On a collinear segment the nearer end counts, whichever way round it is given, or
// 0 if the ray starts on it.
TEST(Geometry2D, RaySegment) {
    const struct {
        const char* what;
        Vector2 o, d;
        float len;
        Vector2 a, b;
        float expect;
    } cases[] = {
        {"crosses the middle", {0, 0}, kRight, 10, {4, -1}, {4, 1}, 4},
        {"touches the end point", {0, 1}, kRight, 10, {4, -1}, {4, 1}, 4},
        {"passes beyond the end", {0, 1.001f}, kRight, 10, {4, -1}, {4, 1}, kNone},
        {"too short", {0, 0}, kRight, 3.9f, {4, -1}, {4, 1}, kNone},
        {"exactly long enough", {0, 0}, kRight, 4, {4, -1}, {4, 1}, 4},
        {"behind the origin", {5, 0}, kRight, 10, {4, -1}, {4, 1}, kNone},
        {"starts on it", {4, 0.5f}, kRight, 10, {4, -1}, {4, 1}, 0},
        {"collinear overlap ahead", {0, 0}, kRight, 10, {3, 0}, {6, 0}, 3},
        {"collinear, reversed segment", {0, 0}, kRight, 10, {6, 0}, {3, 0}, 3},
        {"collinear, starts inside", {4, 0}, kRight, 10, {3, 0}, {6, 0}, 0},
        {"collinear, behind", {7, 0}, kRight, 10, {3, 0}, {6, 0}, kNone},
        {"parallel, offset", {0, 0.5f}, kRight, 10, {3, 0}, {6, 0}, kNone},
        {"point segment on the ray", {0, 0}, kRight, 10, {2, 0}, {2, 0}, 2},
        {"diagonal", {0, 0}, Normalized(Vector2(1, 1)), 10, {0, 2}, {2, 0}, std::sqrt(2.f)},
        {"zero length on it", {4, 0}, kRight, 0, {4, -1}, {4, 1}, 0},
        {"zero length off it", {3, 0}, kRight, 0, {4, -1}, {4, 1}, kNone},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Or(Geometry2D::RaySegment(c.o, c.d, c.len, c.a, c.b)), c.expect, 1e-5f)
            << c.what;
}

// Unit circle at the origin, rays to the right. At height 0.6 the circle is 0.8 wide on each side,
// so the hit comes at x = -0.8, 4.2 from the start. Touching the top counts, and a start inside or
// on the rim gives 0.
TEST(Geometry2D, RayCircle) {
    const struct {
        const char* what;
        Vector2 o;
        float len;
        float expect;
    } cases[] = {
        {"head on", {-5, 0}, 10, 4},
        {"tangent on top", {-5, 1}, 10, 5},
        {"misses above", {-5, 1.01f}, 10, kNone},
        {"off the chord", {-5, 0.6f}, 10, 5 - 0.8f},
        {"starts inside", {0.5f, 0}, 10, 0},
        {"starts on the rim", {-1, 0}, 10, 0},
        {"moving away", {2, 0}, 10, kNone},
        {"too short", {-5, 0}, 3.99f, kNone},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Or(Geometry2D::RayCircle(c.o, kRight, c.len, {0, 0}, 1)), c.expect, 1e-5f)
            << c.what;
}

// The result is how far the centre travels until the circle touches. At height 1.3 the centre is
// 0.3 above the end point, so contact comes at sqrt(0.5^2 - 0.3^2) = 0.4 before x = 0, after 4.6.
// Moving along the segment's line from (0, -5), the centre has 4 to go to the near end and stops
// 0.5 short, at 3.5.
TEST(Geometry2D, CircleSweepSegmentIsTheCapsule) {
    // Segment from (0,-1) to (0,1), swept circle of radius 0.5 moving right.
    const struct {
        const char* what;
        Vector2 o;
        float len;
        float expect;
    } cases[] = {
        {"flat side", {-5, 0}, 10, 4.5f},
        {"flat side at the end point's height", {-5, 1}, 10, 4.5f},
        {"round cap above the end", {-5, 1.3f}, 10, 5 - 0.4f},
        {"grazes the cap", {-5, 1.5f}, 10, 5},
        {"misses the cap", {-5, 1.51f}, 10, kNone},
        {"starts touching", {-0.5f, 0}, 10, 0},
        {"starts within the radius", {0.2f, 0.3f}, 10, 0},
        {"too short", {-5, 0}, 4.4f, kNone},
        {"moving away", {1, 0}, 10, kNone},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Or(Geometry2D::CircleSweepSegment(c.o, 0.5f, kRight, c.len, {0, -1}, {0, 1})),
                    c.expect, 1e-5f)
            << c.what;
    // Along the segment's own line: the cap at its near end.
    EXPECT_NEAR(Or(Geometry2D::CircleSweepSegment({0, -5}, 0.5f, {0, 1}, 10, {0, -1}, {0, 1})),
                3.5f, 1e-5f);
    // A degenerate segment is a circle.
    EXPECT_NEAR(Or(Geometry2D::CircleSweepSegment({-5, 0}, 0.5f, kRight, 10, {0, 0}, {0, 0})), 4.5f,
                1e-5f);
    // Radius 0 is the bare ray.
    EXPECT_NEAR(Or(Geometry2D::CircleSweepSegment({-5, 0}, 0, kRight, 10, {0, -1}, {0, 1})), 5,
                1e-5f);
}

TEST(Geometry2D, SegmentPairsAndCircles) {
    const struct {
        Vector2 a, b, c, d;
        // Touching counts as intersecting, so a shared end point and a T are both true; raising
        // the T's stem by 0.1 separates them.
        bool expect;
    } pairs[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},  // X
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true},  // shared end point
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true},  // T
        {{0, 0}, {2, 0}, {1, 0.1f}, {1, 5}, false},
        {{0, 0}, {2, 0}, {3, 0}, {4, 0}, false},  // collinear, apart
        {{0, 0}, {2, 0}, {1, 0}, {4, 0}, true},   // collinear, overlapping
        {{1, 1}, {1, 1}, {0, 0}, {2, 2}, true},   // point on segment
        {{1, 2}, {1, 2}, {0, 0}, {2, 2}, false},
    };
    // Each pair is asked in both orders, since the answer must not depend on which segment comes
    // first.
    for (auto& p : pairs) {
        EXPECT_EQ(Geometry2D::SegmentsIntersect(p.a, p.b, p.c, p.d), p.expect);
        EXPECT_EQ(Geometry2D::SegmentsIntersect(p.c, p.d, p.a, p.b), p.expect);
    }
    EXPECT_TRUE(Geometry2D::SegmentIntersectsCircle({-2, 1}, {2, 1}, {0, 0}, 1));  // tangent
    EXPECT_FALSE(Geometry2D::SegmentIntersectsCircle({-2, 1.01f}, {2, 1.01f}, {0, 0}, 1));
    EXPECT_TRUE(Geometry2D::SegmentIntersectsCircle({-0.1f, 0}, {0.1f, 0}, {0, 0}, 1));  // inside
    EXPECT_FALSE(Geometry2D::SegmentIntersectsCircle({2, 0}, {3, 0}, {0, 0}, 1));
}

// A "U": the notch is x in (1, 2), y in (1, 3).
const std::vector<Vector2> kU{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Even-odd rule: going right from (0.5, 2) the outline is crossed at x = 1, 2 and 3, an odd
// number, so the point is inside. From (1.5, 2) in the notch only 2 and 3 remain, so it is
// outside. Points on the outline count as inside.
TEST(Geometry2D, PointInPolygonEvenOddBoundaryInside) {
    const struct {
        Vector2 p;
        bool expect;
    } cases[] = {
        {{0.5f, 2}, true},   {{2.5f, 2}, true},     {{1.5f, 0.5f}, true},
        {{1.5f, 2}, false},  // in the notch
        {{1.5f, 1}, true},   // notch floor
        {{1, 2}, true},      // notch wall
        {{0, 0}, true},      // corner
        {{3, 1.5f}, true},   // outer edge
        {{-0.1f, 1}, false}, {{1.5f, 3.5f}, false}, {{4, 4}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(Geometry2D::PointInPolygon(c.p, kU), c.expect) << c.p.x << "," << c.p.y;
    // Orientation does not matter.
    std::vector<Vector2> reversed(kU.rbegin(), kU.rend());
    EXPECT_TRUE(Geometry2D::PointInPolygon({0.5f, 2}, reversed));
    EXPECT_FALSE(Geometry2D::PointInPolygon({1.5f, 2}, reversed));
    // Fewer than 3 points contain nothing, not even their own points.
    std::vector<Vector2> two{{0, 0}, {1, 0}};
    EXPECT_FALSE(Geometry2D::PointInPolygon({0, 0}, two));
    // A self-crossing star: even-odd leaves the middle out.
    std::vector<Vector2> star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees, starting at the top, skip a neighbour each time and draw a
        // five-pointed star. The middle is enclosed twice, an even number, and so is outside; (0,
        // 0.8) lies in the top point, enclosed once.
        float a = 1.5707963f + i * 4 * 3.14159265f / 5;
        star.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_FALSE(Geometry2D::PointInPolygon({0, 0}, star));
    EXPECT_TRUE(Geometry2D::PointInPolygon({0, 0.8f}, star));  // a point of the star
}

TEST(Geometry2D, PointInPolygonAgreesWithBoostOnASimplePolygon) {
    namespace bg = boost::geometry;
    using P = bg::model::d2::point_xy<double>;
    // The template arguments declare the ring counter-clockwise and closed. That matches the order
    // of kU, and is why the first point is pushed again below.
    bg::model::ring<P, false, true> ring;
    for (auto v : kU) ring.push_back(P(v.x, v.y));
    ring.push_back(ring.front());
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-0.5f, 3.5f);
    int inside = 0;
    for (int i = 0; i < 4000; ++i) {
        Vector2 p{u(gen), u(gen)};
        bool ours = Geometry2D::PointInPolygon(p, kU);
        // covered_by includes the boundary, as PointInPolygon does; bg::within would leave it out.
        EXPECT_EQ(ours, bg::covered_by(P(p.x, p.y), ring)) << p.x << "," << p.y;
        inside += ours;
    }
    // The samples fill a 4 by 4 square and kU has an area of 9 - 2 = 7, so about 7/16 of them,
    // some 1750, should be inside.
    EXPECT_GT(inside, 1000);  // the sample really covers both sides
}

TEST(Geometry2D, ClosestPoints) {
    // The foot of the perpendicular would be (5, 0), beyond the segment, so the result is held at
    // the end (2, 0). The next line has its foot within the segment and keeps it.
    EXPECT_EQ(Geometry2D::ClosestPointOnSegment({5, 3}, {0, 0}, {2, 0}), Vector2(2, 0));
    EXPECT_EQ(Geometry2D::ClosestPointOnSegment({1, 3}, {0, 0}, {2, 0}), Vector2(1, 0));
    // The nearest point is the end (0, 0), and the result is the square of the distance: 9 + 16 =
    // 25, not 5.
    EXPECT_FLOAT_EQ(Geometry2D::SqrDistancePointSegment({-3, 4}, {0, 0}, {2, 0}), 25);
    // From inside the notch the nearest wall is x = 1 or x = 2 (0.4 vs 0.6).
    Vector2 q = Geometry2D::ClosestPointOnOutline({1.4f, 2}, kU);
    EXPECT_NEAR(q.x, 1, 1e-6f);
    EXPECT_NEAR(q.y, 2, 1e-6f);
}

}  // namespace
