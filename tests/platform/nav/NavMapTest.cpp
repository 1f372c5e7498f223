// Navigation map: grown outlines and shortest detours, checked against
// geometry worked out by hand for a default stand-off of 0.05.
#include "platform/nav/NavMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tanglo {
namespace {

using Ring = std::vector<Vector2>;

// Corners run counter-clockwise from (x0, y0), given x0 < x1 and y0 < y1 with y up, and the first
// one is not repeated at the end. SignedArea is therefore positive for such a ring: Rect(0, 0, 1,
// 1) gives 1.
Ring Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A cup open at the top: arms x in [0,1] and [2,3] up to y = 3, floor below
// y = 1, cavity x in [1,2], y in [1,3].
Ring Cup() {
    // Eight corners, counter-clockwise, with reflex ones at (2, 1) and (1, 1) where the cavity
    // floor meets the arms. The default stand-off narrows the cavity from both sides, which leaves
    // x in [1.05, 1.95] free inside it.
    return {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
}

// Four touching walls around the free square [0,4] x [0,4].
std::vector<Ring> Frame() {
    // The left and right walls span y from -1 to 5 and the other two fit between them, so
    // neighbours share an edge and no gap is left at the corners. Grown by 0.05, they leave [0.05,
    // 3.95] free on both axes.
    return {Rect(-1, -1, 0, 5), Rect(4, -1, 5, 5), Rect(0, -1, 4, 0), Rect(0, 4, 4, 5)};
}

// Shoelace sum: positive for a counter-clockwise ring, negative for a clockwise one, 0 for an
// empty ring. The tests read the winding from the sign as well as the size from the value. The
// products are taken in double to keep float rounding out of the 1e-4 tolerances.
double SignedArea(const Ring& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Vector2& p = r[i];
        // The index wraps, so the last corner pairs with the first and the ring need not be
        // closed. If it does repeat its first corner, the extra pair has equal points and adds 0.
        const Vector2& q = r[(i + 1) % r.size()];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a / 2;
}

// Holes come out of the map clockwise and so count as negative: for Frame() the sum is 6.1 * 6.1 -
// 3.9 * 3.9 = 22, the area the grown walls really cover.
double TotalArea(const NavMap& map) {
    double a = 0;
    for (const Ring& r : map.Polygons()) a += SignedArea(r);
    return a;
}

// Adds the rings in order at the default stand-off. AddPolygon throws std::invalid_argument on a
// bad ring and nothing here catches it, so pass valid outlines only; bad ones are tested by
// calling AddPolygon directly.
NavMap MapOf(const std::vector<Ring>& pins) {
    NavMap map;
    for (const Ring& r : pins) map.AddPolygon(r);
    return map;
}

// Text for failure messages. An absent path is spelled out, which keeps it apart from an empty
// vector, for which the string is empty.
std::string Describe(const std::optional<std::vector<Vector2>>& path) {
    if (!path) return "no path";
    std::string s;
    for (const Vector2& p : *path)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

// An expected value of std::nullopt means that no path may be found. Otherwise it lists the whole
// path, both ends included, so a straight line has two points and each bend adds one.
struct PathCase {
    const char* name;
    std::vector<Ring> pins;
    Vector2 start, end;
    std::optional<std::vector<Vector2>> expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of PathCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMapPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NavMapPathTest, FindsTheHandComputedPath) {
    const PathCase& c = GetParam();
    NavMap map = MapOf(c.pins);
    auto path = map.FindPath(c.start, c.end);
    // The trace is attached to every failure reported up to the end of the test body, so a wrong
    // corner is shown together with the full path that was found.
    SCOPED_TRACE("got " + Describe(path));
    // This check and the one on the size are ASSERTs because later lines depend on them: the path
    // is dereferenced once it is known to exist, and the loop indexes both vectors with the same
    // i.
    ASSERT_EQ(path.has_value(), c.expected.has_value());
    if (!path) return;
    ASSERT_EQ(path->size(), c.expected->size());
    // The ends come back exactly as given; the rope relies on it.
    EXPECT_EQ(path->front(), c.start);
    EXPECT_EQ(path->back(), c.end);
    // Inner corners only, since the ends were compared exactly. Corners are computed by growing an
    // outline and carry rounding, hence the tolerance. A two-point path skips the loop.
    for (size_t i = 1; i + 1 < path->size(); ++i) {
        EXPECT_NEAR((*path)[i].x, (*c.expected)[i].x, 1e-4) << "corner " << i;
        EXPECT_NEAR((*path)[i].y, (*c.expected)[i].y, 1e-4) << "corner " << i;
    }
}

// Expected corners are those of the grown outlines, so a unit square contributes -0.05 and 1.05.
// In AroundOneSquare each slanted leg over the top is sqrt(0.95^2 + 0.45^2) = 1.051, which makes
// 3.20 with the 1.1 along the edge; underneath it would be 3.40. Starting at y = 0.4 swaps the
// two, as the next case shows. GrazingACorner runs along y = x + 1.1 and touches (-0.05, 1.05),
// which must not add a point. The lambda turns each name into part of the test name, so names must
// be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMapPathTest,
    ::testing::Values(
        PathCase{"AroundOneSquare",
                 {Rect(0, 0, 1, 1)},
                 {-1, 0.6f},
                 {2, 0.6f},
                 {{{-1, 0.6f}, {-0.05f, 1.05f}, {1.05f, 1.05f}, {2, 0.6f}}}},
        PathCase{"UnderOneSquareWhenShorter",
                 {Rect(0, 0, 1, 1)},
                 {-1, 0.4f},
                 {2, 0.4f},
                 {{{-1, 0.4f}, {-0.05f, -0.05f}, {1.05f, -0.05f}, {2, 0.4f}}}},
        // The top edges line up, so the path runs straight past the inner
        // corners without bending there.
        PathCase{"AroundTwoPinsInARow",
                 {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)},
                 {-1, 0.6f},
                 {4, 0.6f},
                 {{{-1, 0.6f}, {-0.05f, 1.05f}, {3.05f, 1.05f}, {4, 0.6f}}}},
        PathCase{"StraightLineClear", {Rect(0, 0, 1, 1)}, {-1, 2}, {2, 2}, {{{-1, 2}, {2, 2}}}},
        PathCase{"AlongAnEdge",
                 {Rect(0, 0, 1, 1)},
                 {-1, 1.05f},
                 {2, 1.05f},
                 {{{-1, 1.05f}, {2, 1.05f}}}},
        PathCase{"GrazingACorner",
                 {Rect(0, 0, 1, 1)},
                 {-1.05f, 0.05f},
                 {0.95f, 2.05f},
                 {{{-1.05f, 0.05f}, {0.95f, 2.05f}}}},
        // The rope asks with its previous corner, which is a corner of the map.
        PathCase{"EndOnACorner",
                 {Rect(0, 0, 1, 1)},
                 {2, 1.9f},
                 {-0.05f, -0.05f},
                 {{{2, 1.9f}, {1.05f, -0.05f}, {-0.05f, -0.05f}}}},
        PathCase{"EmptyMap", {}, {0, 0}, {5, 5}, {{{0, 0}, {5, 5}}}},
        PathCase{"OutOfAConcaveCavity",
                 {Cup()},
                 {1.4f, 2},
                 {1.4f, -1},
                 {{{1.4f, 2}, {1.05f, 3.05f}, {-0.05f, 3.05f}, {-0.05f, -0.05f}, {1.4f, -1}}}},
        PathCase{"InsideAConcaveCavity",
                 {Cup()},
                 {1.2f, 1.5f},
                 {1.8f, 2.9f},
                 {{{1.2f, 1.5f}, {1.8f, 2.9f}}}},
        PathCase{"StartInsideLeavesStraight",
                 {Rect(0, 0, 1, 1)},
                 {0.5f, 0.5f},
                 {3, 0.5f},
                 {{{0.5f, 0.5f}, {3, 0.5f}}}},
        PathCase{"StartInsideThenAroundAnother",
                 {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)},
                 {0.5f, 0.6f},
                 {4, 0.6f},
                 {{{0.5f, 0.6f}, {1.95f, 1.05f}, {3.05f, 1.05f}, {4, 0.6f}}}},
        PathCase{"EndInsideMirrorsIt",
                 {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)},
                 {4, 0.6f},
                 {0.5f, 0.6f},
                 {{{4, 0.6f}, {3.05f, 1.05f}, {1.95f, 1.05f}, {0.5f, 0.6f}}}},
        // The rope's end is pushed only just out of a pin, into its stand-off.
        PathCase{"StartInTheStandOffGoesAroundThePin",
                 {Rect(0, 0, 1, 1)},
                 {-0.02f, 0.6f},
                 {2, 0.6f},
                 {{{-0.02f, 0.6f}, {-0.05f, 1.05f}, {1.05f, 1.05f}, {2, 0.6f}}}},
        PathCase{"EndInTheStandOffIsReachedAroundThePin",
                 {Rect(0, 0, 1, 1)},
                 {2, 0.6f},
                 {-0.02f, 0.6f},
                 {{{2, 0.6f}, {1.05f, 1.05f}, {-0.05f, 1.05f}, {-0.02f, 0.6f}}}},
        PathCase{"StartInTheStandOffLeavesAwayFromThePin",
                 {Rect(0, 0, 1, 1)},
                 {-0.02f, 0.6f},
                 {-2, 0.6f},
                 {{{-0.02f, 0.6f}, {-2, 0.6f}}}},
        PathCase{"StartInTheStandOffTurnsAtTheNearCorner",
                 {Rect(0, 0, 1, 1)},
                 {0.5f, -0.02f},
                 {-1, 2},
                 {{{0.5f, -0.02f}, {-0.05f, -0.05f}, {-1, 2}}}},
        // Two pins closer than two stand-offs merge; from the gap between
        // them no corner is reachable without crossing a pin, so the path
        // first steps out to the nearest point of the outline.
        PathCase{"StartBetweenMergedPinsStepsOut",
                 {Rect(0, 0, 1, 1), Rect(1.08f, 0, 2.08f, 1)},
                 {1.04f, 0.6f},
                 {3, 0.6f},
                 {{{1.04f, 0.6f}, {1.04f, 1.05f}, {2.13f, 1.05f}, {3, 0.6f}}}},
        PathCase{"EndBetweenMergedPinsIsReachedFromOutside",
                 {Rect(0, 0, 1, 1), Rect(1.08f, 0, 2.08f, 1)},
                 {3, 0.6f},
                 {1.04f, 0.6f},
                 {{{3, 0.6f}, {2.13f, 1.05f}, {1.04f, 1.05f}, {1.04f, 0.6f}}}},
        PathCase{"StartBetweenMergedPinsLeavesStraight",
                 {Rect(0, 0, 1, 1), Rect(1.08f, 0, 2.08f, 1)},
                 {1.04f, 0.6f},
                 {1.04f, 3},
                 {{{1.04f, 0.6f}, {1.04f, 3}}}},
        // Straight on would leave the left arm and cross the right one.
        PathCase{"StartInsideMayNotCrossItAgain",
                 {Cup()},
                 {0.5f, 2.5f},
                 {3.5f, 2.5f},
                 {{{0.5f, 2.5f}, {1.95f, 3.05f}, {3.05f, 3.05f}, {3.5f, 2.5f}}}},
        PathCase{"EndInsideMayNotCrossItBefore",
                 {Cup()},
                 {-0.5f, 2.5f},
                 {2.5f, 2.5f},
                 {{{-0.5f, 2.5f}, {-0.05f, 3.05f}, {1.05f, 3.05f}, {2.5f, 2.5f}}}},
        PathCase{"OutOfOneArmIntoTheOther",
                 {Cup()},
                 {0.5f, 2.5f},
                 {2.5f, 2.5f},
                 {{{0.5f, 2.5f}, {2.5f, 2.5f}}}},
        // Exactly two stand-offs apart: the grown squares touch and merge, so
        // no path runs down the seam between them.
        PathCase{"TouchingPinsLeaveNoSeam",
                 {Rect(0, 0, 1, 1), Rect(1.1f, 0, 2.1f, 1)},
                 {1, -1},
                 {1, 2},
                 {{{1, -1}, {-0.05f, -0.05f}, {-0.05f, 1.05f}, {1, 2}}}},
        PathCase{"GapWideEnoughIsUsed",
                 {Rect(0, 0, 1, 1), Rect(1.2f, 0, 2.2f, 1)},
                 {1.1f, -1},
                 {1.1f, 2},
                 {{{1.1f, -1}, {1.1f, 2}}}},
        PathCase{"NoPathIntoAnEnclosure", Frame(), {-3, 2}, {2, 2}, std::nullopt},
        PathCase{"NoPathOutOfAnEnclosure", Frame(), {2, 2}, {-3, 2}, std::nullopt},
        PathCase{"InsideAnEnclosureClear", Frame(), {1, 1}, {3, 3}, {{{1, 1}, {3, 3}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Such points yield an empty optional, neither an exception nor a path with bad corners. One query
// spoils the start and the other the end, so both arguments have to be checked. The parameterised
// tests are registered as Cases/NavMapPathTest, so this plain TEST can share the suite name.
TEST(NavMapPathTest, RejectsNonFinitePoints) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(map.FindPath({nan, 0}, {2, 2}));
    EXPECT_FALSE(map.FindPath({0, 0}, {2, inf}));
}

// On a crowded board, checked by sampling against the squares themselves: no
// leg passes through a pin, and only the first leg may start inside a grown
// pin (getting out once) and only the last may end inside one (getting in
// once). Some of the points lie within a pin's stand-off, as a rope's end does.
TEST(NavMapPathTest, LegsOnABusyBoardKeepOutOfEveryPin) {
    std::vector<Vector2> centres;
    NavMap map;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 10; ++j) {
            // Centres run from (0.6, 0.5) to (5.4, 9.5), 50 in all. Grown pins are 0.4 wide, which
            // leaves lanes of 0.8 between columns and 0.6 between rows, so no two outlines merge
            // and all free space stays connected.
            Vector2 c{0.6f + 1.2f * i, 0.5f + 1.0f * j};
            centres.push_back(c);
            map.AddPolygon(Rect(c.x - 0.15f, c.y - 0.15f, c.x + 0.15f, c.y + 0.15f));
        }
    // True if p lies strictly inside the square of the given half side around some centre. A point
    // exactly on the border counts as outside.
    auto insideASquare = [&](Vector2 p, float half) {
        for (const Vector2& c : centres)
            if (std::abs(p.x - c.x) < half && std::abs(p.y - c.y) < half) return true;
        return false;
    };
    // Shortest paths run along the grown outlines and bend at their corners, where rounding can
    // put a sample slightly inside. Both half sides are therefore cut by 1e-4, to 0.1499 for the
    // bare pin and 0.1999 for the grown one.
    const float pinHalf = 0.15f - 1e-4f;
    const float grownHalf = 0.15f + NavMap::kDefaultStandOff - 1e-4f;
    // The last three are the ones within a stand-off: (0.43, 0.5), for example, is 0.17 left of
    // the centre (0.6, 0.5), between the pin's side at 0.15 and the grown side at 0.2.
    std::vector<Vector2> points{{0.05f, 0.05f}, {5.95f, 9.95f}, {0.6f, 9.9f},  {5.9f, 0.5f},
                                {3.0f, 5.0f},   {0.0f, 4.5f},   {1.2f, 1.0f},  {4.8f, 8.0f},
                                {0.43f, 0.5f},  {4.2f, 6.68f},  {1.97f, 3.33f}};
    // And seeded random ones anywhere off the pins, a good share of them
    // within a stand-off.
    std::mt19937 random(7);
    // x and y cover the whole board, while band is a distance from a pin's centre that falls
    // between its own side and its grown side.
    std::uniform_real_distribution<float> x(0.f, 6.f), y(0.f, 10.f), band(0.15f, 0.2f);
    // Both bounds are inclusive, so pin can pick each of the 50 centres. Changing the grid above
    // means changing the 49 as well.
    std::uniform_int_distribution<int> pin(0, 49), side(0, 3);
    while (points.size() < 40) {
        Vector2 p{x(random), y(random)};
        // Parity of the size picks the kind of point: at an even size the draw is replaced by one
        // beside a pin, at an odd size the board-wide draw stands. A rejected point leaves the
        // size as it was, so the same kind is tried again.
        if (points.size() % 2 == 0) {
            Vector2 c = centres[pin(random)];
            // Reaching 0.2 to either side covers the full length of the grown side, the corner
            // regions included.
            float along = std::uniform_real_distribution<float>(-0.2f, 0.2f)(random);
            float out = band(random);
            switch (side(random)) {
                case 0:
                    p = {c.x - out, c.y + along};
                    break;
                case 1:
                    p = {c.x + out, c.y + along};
                    break;
                case 2:
                    p = {c.x + along, c.y - out};
                    break;
                default:
                    p = {c.x + along, c.y + out};
                    break;
            }
        }
        // Board-wide draws can land on a pin and are dropped here. This loop keeps going until 40
        // points have passed, the 11 fixed ones among them.
        if (!insideASquare(p, 0.15f)) points.push_back(p);
    }
    // All 1600 ordered pairs are tried, so each route is asked for in both directions and each
    // point is also paired with itself.
    for (const Vector2& a : points)
        for (const Vector2& b : points) {
            auto path = map.FindPath(a, b);
            ASSERT_TRUE(path) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
            const size_t legs = path->size() - 1;
            for (size_t k = 0; k < legs; ++k) {
                constexpr int kSamples = 200;
                std::vector<bool> inGrown;
                for (int i = 1; i < kSamples; ++i) {
                    // Samples 1 to 199 leave out the two ends of the leg. The cast to float
                    // matters: an integer division would give 0 for each i and test the leg's
                    // start over and over.
                    Vector2 p = glm::mix((*path)[k], (*path)[k + 1], i / float(kSamples));
                    // No leg is exempt from staying off the bare pins, so this is checked at once.
                    // Whether a sample in the stand-off is allowed depends on its neighbours, so
                    // those are collected and judged after the leg is complete.
                    ASSERT_FALSE(insideASquare(p, pinHalf))
                        << "leg " << k << " of " << Describe(path);
                    inGrown.push_back(insideASquare(p, grownHalf));
                }
                // Trims the run of inside samples at the start of the first leg and at the end of
                // the last one; what remains must be outside. For a single leg, in, in, out, out,
                // in trims to out, out and passes, while in, out, in, out keeps its second "in"
                // and fails. Middle legs are not trimmed. The first < last guards cover a leg that
                // lies inside throughout.
                size_t first = 0, last = inGrown.size();
                while (k == 0 && first < last && inGrown[first]) ++first;
                while (k + 1 == legs && last > first && inGrown[last - 1]) --last;
                for (size_t i = first; i < last; ++i)
                    ASSERT_FALSE(inGrown[i]) << "leg " << k << " of " << Describe(path);
            }
        }
}

TEST(NavMapPolygonsTest, SquareGrowsByTheStandOffWithSquareCorners) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    ASSERT_EQ(map.Polygons().size(), 1u);
    EXPECT_NEAR(SignedArea(map.Polygons()[0]), 1.1 * 1.1, 1e-4);  // positive: counter-clockwise
    // The larger of the two axis distances from the centre (0.5, 0.5) is 0.55 exactly on the
    // border of the grown square. Together with the area of 1.21 this rules out corners that are
    // cut off or stick out.
    for (const Vector2& v : map.Polygons()[0]) {
        EXPECT_GE(std::max(std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)), 0.55f - 1e-4f);
        EXPECT_LE(std::max(std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)), 0.55f + 1e-4f);
    }
}

TEST(NavMapPolygonsTest, EitherWindingAndAClosingRepeatGiveTheSameOutline) {
    // The same unit square, listed clockwise and closed with a second (0, 0). Its own signed area
    // is -1, yet the outline has to come out positive, so the map must settle the winding itself.
    Ring clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    NavMap map = MapOf({clockwise});
    ASSERT_EQ(map.Polygons().size(), 1u);
    EXPECT_NEAR(SignedArea(map.Polygons()[0]), 1.1 * 1.1, 1e-4);
}

TEST(NavMapPolygonsTest, ConcaveOutlineKeepsItsCavity) {
    NavMap map = MapOf({Cup()});
    ASSERT_EQ(map.Polygons().size(), 1u);
    // [-0.05, 3.05]^2 less the cavity narrowed to [1.05, 1.95] x [1.05, 3.05].
    EXPECT_NEAR(TotalArea(map), 3.1 * 3.1 - 0.9 * 2.0, 1e-4);
}

TEST(NavMapPolygonsTest, OverlappingOutlinesMergeAndAnEnclosureBecomesAHole) {
    NavMap map = MapOf(Frame());
    ASSERT_EQ(map.Polygons().size(), 2u);
    // Largest and smallest are picked by area because the order of the two rings is not something
    // the test relies on.
    double outer = std::max(SignedArea(map.Polygons()[0]), SignedArea(map.Polygons()[1]));
    double hole = std::min(SignedArea(map.Polygons()[0]), SignedArea(map.Polygons()[1]));
    EXPECT_NEAR(outer, 6.1 * 6.1, 1e-3);
    EXPECT_NEAR(hole, -3.9 * 3.9, 1e-3);  // clockwise
}

TEST(NavMapPolygonsTest, SeparatePinsStaySeparate) {
    // With a gap of 0.2 the grown sides stop at x = 1.05 and 1.15 and stay apart. With 0.1 both
    // reach 1.05, and touching is enough to merge.
    EXPECT_EQ(MapOf({Rect(0, 0, 1, 1), Rect(1.2f, 0, 2.2f, 1)}).Polygons().size(), 2u);
    EXPECT_EQ(MapOf({Rect(0, 0, 1, 1), Rect(1.1f, 0, 2.1f, 1)}).Polygons().size(), 1u);
}

// A needle-sharp corner would mitre out to 0.8 from the pin; the cap keeps
// every grown corner within reach of the rope's sweep.
TEST(NavMapPolygonsTest, SharpCornersAreCappedWithinReachOfTheSweep) {
    // The corner at (4, 0) has an angle of about 7.1 degrees, as its sides meet with a slope of
    // 0.5 / 4. A plain mitre there would reach 0.05 / sin(3.56 degrees), about 0.8.
    const Ring needle{{0, 0}, {4, 0}, {0, 0.5f}};
    NavMap map = MapOf({needle});
    ASSERT_EQ(map.Polygons().size(), 1u);
    // Shortest distance to the three edges: p is projected on each edge line, and t is clamped to
    // [0, 1] so that beyond an end the corner itself is measured. Edges must have a length, as the
    // projection divides by its square.
    auto distanceToNeedle = [&](Vector2 p) {
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < needle.size(); ++i) {
            Vector2 a = needle[i], b = needle[(i + 1) % needle.size()];
            float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
            best = std::min(best, glm::length(p - (a + t * (b - a))));
        }
        return best;
    };
    for (const Vector2& v : map.Polygons()[0]) {
        // The cap may shorten a corner but not pull it closer to the pin than the stand-off, so
        // both bounds are needed.
        EXPECT_GE(distanceToNeedle(v), NavMap::kDefaultStandOff - 1e-4f);
        EXPECT_LE(distanceToNeedle(v), NavMap::kMaxCornerReach + 1e-4f);
    }
}

struct BadPolygon {
    const char* name;
    Ring ring;
};

void PrintTo(const BadPolygon& c, std::ostream* os) {
    *os << c.name;
}

class NavMapBadPolygonTest : public ::testing::TestWithParam<BadPolygon> {};

// PolygonError reports the fault without touching a map, and AddPolygon throws for the same ring,
// so a caller may use either. The throw must leave the map as it was.
TEST_P(NavMapBadPolygonTest, IsRejectedAndChangesNothing) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    // Plain auto makes a copy, so the comparison below does not end up checking the map's outlines
    // against themselves.
    const auto before = map.Polygons();
    EXPECT_TRUE(NavMap::PolygonError(GetParam().ring).has_value());
    EXPECT_THROW(map.AddPolygon(GetParam().ring), std::invalid_argument);
    EXPECT_EQ(map.Polygons(), before);
    // Four points mean the detour round the first square is still found, so queries work after a
    // refused ring too.
    EXPECT_EQ(map.FindPath({-1, 0.6f}, {2, 0.6f})->size(), 4u);
}

// RepeatsCollapseToTwo has four entries, but without the repeated and closing (0, 0) only two
// corners remain. AllOnALine has three distinct corners and no area. In SelfCrossing the sides (0,
// 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMapBadPolygonTest,
    ::testing::Values(BadPolygon{"Empty", {}}, BadPolygon{"TwoVertices", {{0, 0}, {1, 0}}},
                      BadPolygon{"RepeatsCollapseToTwo", {{0, 0}, {0, 0}, {1, 0}, {0, 0}}},
                      BadPolygon{"AllOnALine", {{0, 0}, {1, 1}, {2, 2}}},
                      BadPolygon{"NotFinite",
                                 {{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}}},
                      BadPolygon{"SelfCrossing", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset equals the stand-off while the mitre stays within the cap: 0.06 reaches 0.085 along
// the diagonal. A stand-off of 0.08 would reach 0.113 and is held at 0.09, which is 0.0636 on each
// axis.
struct StandOffCase {
    float standOff;
    float cornerOffset;  // how far the grown top-left corner sits out along x and y
};

class NavMapStandOffTest : public ::testing::TestWithParam<StandOffCase> {};

TEST_P(NavMapStandOffTest, RegrowsEveryOutline) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    // The polygon is already in the map at this point, so the setter has to affect outlines added
    // earlier, not just later ones.
    map.SetStandOff(GetParam().standOff);
    EXPECT_FLOAT_EQ(map.StandOff(), GetParam().standOff);
    auto path = map.FindPath({-1, 0.6f}, {2, 0.6f});
    ASSERT_TRUE(path);
    // At y = 0.6 the way over the top is the shorter one, so point 1 of the path is the grown
    // top-left corner.
    EXPECT_NEAR((*path)[1].x, -GetParam().cornerOffset, 1e-4);
    EXPECT_NEAR((*path)[1].y, 1 + GetParam().cornerOffset, 1e-4);
}

// A right-angle mitre reaches sqrt(2) stand-offs out; past 0.09 it is cut
// back to 0.09 along the diagonal.
INSTANTIATE_TEST_SUITE_P(Values, NavMapStandOffTest,
                         ::testing::Values(StandOffCase{0.06f, 0.06f}, StandOffCase{0.03f, 0.03f},
                                           StandOffCase{0.08f, 0.09f / std::sqrt(2.f)}));

TEST(NavMapStandOffTest, GrowsTheWholeOutline) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    map.SetStandOff(0.06f);
    // Growth starts from the original ring each time: 1 + 2 * 0.06 = 1.12. Growing the existing
    // 1.1 outline again would give a side of 1.22.
    EXPECT_NEAR(TotalArea(map), 1.12 * 1.12, 1e-4);
}

class NavMapBadStandOffTest : public ::testing::TestWithParam<float> {};

TEST_P(NavMapBadStandOffTest, IsRejectedAndChangesNothing) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    EXPECT_THROW(map.SetStandOff(GetParam()), std::invalid_argument);
    // The stored value and the outline are checked separately, since a setter could keep one and
    // still alter the other.
    EXPECT_FLOAT_EQ(map.StandOff(), NavMap::kDefaultStandOff);
    EXPECT_NEAR(TotalArea(map), 1.1 * 1.1, 1e-4);
}

// The valid range is open at both ends, so 0 and kSweepRadius itself are refused. NaN is listed
// because it compares false with everything and slips through a simple range test.
INSTANTIATE_TEST_SUITE_P(Values, NavMapBadStandOffTest,
                         ::testing::Values(0.f, -0.01f, NavMap::kSweepRadius, 0.5f,
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST(NavMapLifetimeTest, ClearEmptiesAndCopiesAreIndependent) {
    NavMap map = MapOf({Rect(0, 0, 1, 1)});
    // Copied while the pin is still there: after Clear the copy must go on finding the four-point
    // detour, while the emptied map answers with the straight line.
    NavMap copy = map;
    map.Clear();
    EXPECT_TRUE(map.Polygons().empty());
    EXPECT_EQ(map.FindPath({-1, 0.6f}, {2, 0.6f})->size(), 2u);
    EXPECT_EQ(copy.Polygons().size(), 1u);
    EXPECT_EQ(copy.FindPath({-1, 0.6f}, {2, 0.6f})->size(), 4u);

    // Adding after a query or Prepare rebuilds: the new pin now blocks.
    map.Prepare();
    map.AddPolygon(Rect(0, 0, 1, 1));
    EXPECT_EQ(map.FindPath({-1, 0.6f}, {2, 0.6f})->size(), 4u);
}

}  // namespace
}  // namespace tanglo
