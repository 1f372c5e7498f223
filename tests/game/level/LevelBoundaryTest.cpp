/*
 * Checks how LevelBoundary turns a set of points into extremes, a center, a size and a text form.
 * A table covers ordinary, tied and deep points, and separate tests cover the empty boundary and
 * the views of a turned board. Points lie in x and y, but the side centers are given on the ground
 * plane, with the board's y in z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/level/LevelBoundary.h"

using namespace tanglo;

namespace {

struct BoundaryCase {
    const char* name;
    std::vector<Vector3> points;
    // Filled in the order left, right, top, bottom: x values first, then y values.
    LevelBoundaryExtents extents;
    Vector3 center, size;
    // The text form names the whole extreme points, so it shows which of
    // several tied points was kept.
    const char* text;
};

class LevelBoundaryCases : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(LevelBoundaryCases, ExtremesCenterAndSize) {
    const auto& c = GetParam();
    LevelBoundary b;
    b.Encapsulate(c.points);
    auto e = b.Extents();
    EXPECT_EQ(e.LeftExtreme, c.extents.LeftExtreme);
    EXPECT_EQ(e.RightExtreme, c.extents.RightExtreme);
    EXPECT_EQ(e.TopExtreme, c.extents.TopExtreme);
    EXPECT_EQ(e.BottomExtreme, c.extents.BottomExtreme);
    // The center is the midpoint of opposite extremes, not the mean of the points: the triangle
    // gives ((0 + 2) / 2, (5 + 0) / 2) = (1, 2.5).
    EXPECT_EQ(b.Center(), c.center);
    EXPECT_EQ(b.Size(), c.size);
    EXPECT_EQ(b.ToString(), c.text);
    // The points are kept as given, in order and with their z, even though z counts for nothing in
    // the extents.
    EXPECT_EQ(b.Points(), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelBoundaryCases,
    ::testing::Values(
        BoundaryCase{
            "OnePoint",
            {{3, 4, 9}},
            {3, 3, 4, 4},
            {3, 4, 0},
            {0, 0, 0},
            "C: (3.00, 4.00, 0.00) L:(3.00, 4.00) R:(3.00, 4.00) T:(3.00, 4.00) B:(3.00, 4.00)"},
        BoundaryCase{
            "Triangle",
            {{0, 0, 0}, {2, 0, 0}, {0, 5, 0}},
            {0, 2, 5, 0},
            {1, 2.5f, 0},
            {2, 5, 0},
            "C: (1.00, 2.50, 0.00) L:(0.00, 0.00) R:(2.00, 0.00) T:(0.00, 5.00) B:(0.00, 0.00)"},
        // Strict comparisons: the first point at an extreme keeps it.
        BoundaryCase{
            "TiesKeepTheFirst",
            {{-1, 2, 0}, {-1, 7, 0}, {4, 7, 0}, {4, -3, 0}, {0, -3, 0}},
            {-1, 4, 7, -3},
            {1.5f, 2, 0},
            {5, 10, 0},
            "C: (1.50, 2.00, 0.00) L:(-1.00, 2.00) R:(4.00, 7.00) T:(-1.00, 7.00) B:(4.00, -3.00)"},
        BoundaryCase{"DepthIsIgnored",
                     {{1, 1, -5}, {-1, -1, 5}},
                     {-1, 1, 1, -1},
                     {0, 0, 0},
                     {2, 2, 0},
                     "C: (0.00, 0.00, 0.00) L:(-1.00, -1.00) R:(1.00, 1.00) T:(1.00, 1.00) "
                     "B:(-1.00, -1.00)"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no points the size comes out as minus infinity in x and y, so callers must not take it for
// a real width. The center is plain zero, since a midpoint of opposite infinities would be NaN.
TEST(LevelBoundary, EmptyBoundary) {
    LevelBoundary b;
    EXPECT_EQ(b.ToString(), "Boundary is empty.");
    EXPECT_EQ(b.Center(), Vector3(0.f));
    Vector3 s = b.Size();
    EXPECT_TRUE(std::isinf(s.x) && s.x < 0);
    EXPECT_TRUE(std::isinf(s.y) && s.y < 0);
    EXPECT_EQ(s.z, 0.f);
}

TEST(LevelBoundary, SideCentersAndTurnedViews) {
    LevelBoundary b;
    b.Encapsulate({{0, 0, 0}, {2, 0, 0}, {0, 5, 0}});
    EXPECT_EQ(b.BottomCenter(), Vector3(1, 0, 0));
    EXPECT_EQ(b.TopCenter(), Vector3(1, 0, 5));
    EXPECT_EQ(b.LeftCenter(), Vector3(0, 0, 2.5f));
    EXPECT_EQ(b.RightCenter(), Vector3(2, 0, 2.5f));

    struct Turn {
        int rot;
        Vector3 bottom;
        float width;
    };
    // A turn picks the side that now faces down: 90 the left, 180 the top, -90 the right. Width is
    // the x size, 2, at 0 and 180 and the y size, 5, otherwise. An angle such as 45 falls back to
    // the bottom side but still gets width 5.
    for (Turn t : {Turn{0, {1, 0, 0}, 2}, Turn{90, {0, 0, 2.5f}, 5}, Turn{180, {1, 0, 5}, 2},
                   Turn{-90, {2, 0, 2.5f}, 5}, Turn{45, {1, 0, 0}, 5}}) {
        // Only the view changes here; the points stay as they were, so one boundary serves all the
        // rows.
        b.SetRandomRotation(t.rot);
        EXPECT_EQ(b.GetBottomCenter(), t.bottom) << t.rot;
        EXPECT_EQ(b.GetWidth(), t.width) << t.rot;
    }
}

}  // namespace
