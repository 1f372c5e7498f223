/*
 * Checks the layout arithmetic of four wall components on plain nodes: a test sets the sizes,
 * calls UpdatePositions or UpdateSize by hand, then reads back local positions, scales and active
 * flags. No frame is ever stepped, so the fields must be set before that call. In the table tests
 * the expected coordinates are worked out again from the case's sizes, while the flags for what is
 * shown are written out in the table. The group tests reuse MakeWall for both of their walls, and
 * each test makes its own World, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "game/decor/CircleWall3D.h"
#include "game/decor/FlexWall.h"
#include "game/decor/FlexWallGroup.h"
#include "game/decor/FlexWallHorizontal.h"
#include "platform/core/World.h"

using namespace tanglo;

namespace {

// The expected values below all use this as the corner's edge length, so it must match the scale
// given to TopLeft in MakeWall.
constexpr float kCorner = 0.5f;
constexpr float kZ = -0.1f;

// Compares each component within 1e-5, because the expected values are recomputed in float and may
// round differently; the label tells which piece failed.
void ExpectVec(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// A wall with plain nodes for pieces, its corner authored at kCorner and
// depth kZ; the centre and plate only when asked for.
FlexWall& MakeWall(World& w, Node& n, bool withCenter = true, bool withBg = true) {
    auto& wall = n.AddComponent<FlexWall>();
    // Pieces are children of the wall's node, so the local positions tested later are relative to
    // the wall's centre.
    auto piece = [&](const char* name) -> Node* { return &w.CreateNode(name, &n); };
    wall.TopLeft = piece("TopLeft");
    // The top left piece is the layout's input as well as its output: its size gives the corner
    // and its z the depth of the others. The remaining pieces keep their default scale and
    // position until the layout runs.
    wall.TopLeft->SetLocalScale({kCorner, 1, kCorner});
    wall.TopLeft->SetLocalPosition({0, 0, kZ});
    wall.TopCenter = piece("TopCenter");
    wall.TopRight = piece("TopRight");
    wall.CenterLeft = piece("CenterLeft");
    if (withCenter) wall.Center = piece("Center");
    wall.CenterRight = piece("CenterRight");
    wall.BottomLeft = piece("BottomLeft");
    wall.BottomCenter = piece("BottomCenter");
    wall.BottomRight = piece("BottomRight");
    if (withBg) wall.Bg = piece("Bg");
    return wall;
}

// The sizes, solid and bg go into the wall; the three shown flags are expected results, kept by
// hand so that the test does not repeat the rule it checks.
struct FlexCase {
    const char* what;
    float sizeX, sizeY;
    bool solid, bg;
    bool topBottomShown, sidesShown, centreShown;
};

class FlexWallLayoutTest : public ::testing::TestWithParam<FlexCase> {};

// Runs the layout once per table row and checks every piece, hidden ones included, since positions
// and scales are expected even where the piece is switched off.
TEST_P(FlexWallLayoutTest, PlacesStretchesAndShowsThePieces) {
    const FlexCase& c = GetParam();
    World w;
    Node& n = w.CreateNode("Wall");
    FlexWall& wall = MakeWall(w, n);
    wall.SizeX = c.sizeX;
    wall.SizeY = c.sizeY;
    wall.IsSolid = c.solid;
    wall.BgEnabled = c.bg;
    wall.UpdatePositions();

    // Only a hollow wall shifts its edges. At 3 by 2 the top edge sits at 0.75 + 0.082 = 0.832, in
    // a solid wall at 0.75.
    const float m = c.solid ? 0.f : 0.082f;
    EXPECT_FLOAT_EQ(wall.MidPartOffset, m);
    // Half the distance between corner centres, so that the corners' outer sides end on the wall's
    // size: 3 by 2 gives 1.25 and 0.75.
    const float hx = (c.sizeX - kCorner) / 2, hy = (c.sizeY - kCorner) / 2;
    // The gap between the corners, stretched by a thousandth so the pieces slightly more than fill
    // it: 3 by 2 gives 2 * 1.001 = 2.002 and 1.001. At a size of 1 the gap is zero, which is when
    // edges get hidden.
    const float lx = (c.sizeX - 2 * kCorner) * 1.001f, ly = (c.sizeY - 2 * kCorner) * 1.001f;
    ExpectVec(wall.TopLeft->localPosition(), {-hx, hy, kZ}, "TopLeft");
    ExpectVec(wall.TopRight->localPosition(), {hx, hy, kZ}, "TopRight");
    ExpectVec(wall.BottomLeft->localPosition(), {-hx, -hy, kZ}, "BottomLeft");
    ExpectVec(wall.BottomRight->localPosition(), {hx, -hy, kZ}, "BottomRight");
    // The offset points away from the middle on every side, hence plus for top and right, minus
    // for bottom and left.
    ExpectVec(wall.TopCenter->localPosition(), {0, hy + m, kZ}, "TopCenter");
    ExpectVec(wall.BottomCenter->localPosition(), {0, -hy - m, kZ}, "BottomCenter");
    ExpectVec(wall.CenterLeft->localPosition(), {-hx - m, 0, kZ}, "CenterLeft");
    ExpectVec(wall.CenterRight->localPosition(), {hx + m, 0, kZ}, "CenterRight");
    ExpectVec(wall.Center->localPosition(), {0, 0, kZ}, "Center");
    // Corners keep the size they were authored at.
    ExpectVec(wall.TopRight->localScale(), {1, 1, 1}, "TopRight scale");
    ExpectVec(wall.TopCenter->localScale(), {lx, 1, kCorner}, "TopCenter scale");
    ExpectVec(wall.BottomCenter->localScale(), {lx, 1, kCorner}, "BottomCenter scale");
    // The side pieces carry their length in local x just as the top and bottom do, so the height
    // goes into x here, not into z.
    ExpectVec(wall.CenterLeft->localScale(), {ly, 1, kCorner}, "CenterLeft scale");
    ExpectVec(wall.CenterRight->localScale(), {ly, 1, kCorner}, "CenterRight scale");
    ExpectVec(wall.Center->localScale(), {lx, 1, ly}, "Center scale");
    // The plate is sized in x and y, unlike the centre, which uses x and z. It is 0.12 smaller
    // than the wall: 2.88 by 1.88 for 3 by 2, even when switched off.
    ExpectVec(wall.Bg->localScale(), {c.sizeX - 0.12f, c.sizeY - 0.12f, 1}, "Bg scale");

    EXPECT_EQ(wall.TopCenter->activeSelf(), c.topBottomShown);
    EXPECT_EQ(wall.BottomCenter->activeSelf(), c.topBottomShown);
    EXPECT_EQ(wall.CenterLeft->activeSelf(), c.sidesShown);
    EXPECT_EQ(wall.CenterRight->activeSelf(), c.sidesShown);
    EXPECT_EQ(wall.Center->activeSelf(), c.centreShown);
    EXPECT_EQ(wall.Bg->activeSelf(), c.bg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlexWallLayoutTest,
    ::testing::Values(
        FlexCase{"corners touching hide every edge and the centre", 1, 1, false, true, false, false,
                 false},
        FlexCase{"width of two corners hides top and bottom only", 1, 3, false, true, false, true,
                 true},
        // The centre follows the height alone: a wide, flat wall has none.
        FlexCase{"height of two corners hides the sides and the centre", 3, 1, false, true, true,
                 false, false},
        FlexCase{"hollow wall pushes the edges out", 3, 2, false, true, true, true, true},
        FlexCase{"solid wall keeps the edges on the corners' lines", 3, 2, true, true, true, true,
                 true},
        FlexCase{"background plate switched off", 3, 2, false, false, true, true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Laying out again must start from the corner and sizes, not from the previous positions;
// otherwise the 0.082 would add up with each switch.
TEST(FlexWallLayoutTest, SwitchingSolidMovesTheEdgesAndBack) {
    World w;
    Node& n = w.CreateNode("Wall");
    FlexWall& wall = MakeWall(w, n);
    wall.SizeX = 3;
    wall.SizeY = 2;
    wall.UpdatePositions();
    const float hollowTop = wall.TopCenter->localPosition().y;
    wall.IsSolid = true;
    wall.UpdatePositions();
    EXPECT_NEAR(hollowTop - wall.TopCenter->localPosition().y, 0.082f, 1e-5f);
    EXPECT_NEAR(wall.TopCenter->localPosition().y, wall.TopLeft->localPosition().y, 1e-6f);
    wall.IsSolid = false;
    wall.UpdatePositions();
    EXPECT_NEAR(wall.TopCenter->localPosition().y, hollowTop, 1e-6f);
}

// Center and Bg are optional: the layout has to skip them when unset and still place the rest.
TEST(FlexWallLayoutTest, AWallWithoutCentreOrPlateStillLaysOut) {
    World w;
    Node& n = w.CreateNode("Wall");
    FlexWall& wall = MakeWall(w, n, false, false);
    wall.SizeX = 2;
    wall.SizeY = 2;
    wall.UpdatePositions();
    // (2 - 0.5) / 2 = 0.75 on both axes.
    ExpectVec(wall.TopRight->localPosition(), {0.75f, 0.75f, kZ}, "TopRight");
}

// The offset is the input and the flag the expected result: the second wall shows only when the
// offset makes it larger than the first.
struct GroupCase {
    const char* what;
    float offset;
    bool secondaryShown;
};

class FlexWallGroupLayoutTest : public ::testing::TestWithParam<GroupCase> {};

// The group owns the size and writes it into both walls, then lays them out, so neither wall's own
// size is set here.
TEST_P(FlexWallGroupLayoutTest, DrivesBothWallsFromOneSize) {
    const GroupCase& c = GetParam();
    World w;
    Node& n = w.CreateNode("Group");
    auto& group = n.AddComponent<FlexWallGroup>();
    FlexWall& main = MakeWall(w, w.CreateNode("Main", &n));
    FlexWall& secondary = MakeWall(w, w.CreateNode("Secondary", &n));
    group.Main = &main;
    group.Secondary = &secondary;
    group.SizeX = 4;
    group.SizeY = 6;
    group.SecondaryOffset = c.offset;
    group.UpdatePositions();
    EXPECT_FLOAT_EQ(main.SizeX, 4);
    EXPECT_FLOAT_EQ(main.SizeY, 6);
    // The offset is added once to the full width, not once per side: 4 and 0.2 give 4.2, which is
    // 0.1 more at each side.
    EXPECT_FLOAT_EQ(secondary.SizeX, 4 + c.offset);
    EXPECT_FLOAT_EQ(secondary.SizeY, 6 + c.offset);
    EXPECT_EQ(secondary.node().activeSelf(), c.secondaryShown);
    // Laid out even while hidden.
    ExpectVec(secondary.TopRight->localPosition(),
              {(4 + c.offset - kCorner) / 2, (6 + c.offset - kCorner) / 2, kZ}, c.what);
    // The main wall ignores the offset: (4 - 0.5) / 2 = 1.75 and (6 - 0.5) / 2 = 2.75 in every
    // case.
    ExpectVec(main.TopRight->localPosition(), {1.75f, 2.75f, kZ}, c.what);
}

INSTANTIATE_TEST_SUITE_P(Table, FlexWallGroupLayoutTest,
                         ::testing::Values(GroupCase{"offset 0 hides the secondary wall", 0, false},
                                           GroupCase{"offset 0.2 shows it larger", 0.2f, true},
                                           GroupCase{"offset 1 at the top of its range", 1, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Covers both half-wired states in turn: no walls at all, then a main wall without a secondary,
// which must still receive its size.
TEST(FlexWallGroupLayoutTest, MissingWallsStopTheLayout) {
    World w;
    Node& n = w.CreateNode("Group");
    auto& group = n.AddComponent<FlexWallGroup>();
    group.SizeX = 4;
    group.UpdatePositions();  // no main: nothing to do, nothing breaks
    FlexWall& main = MakeWall(w, w.CreateNode("Main", &n));
    group.Main = &main;
    group.UpdatePositions();
    EXPECT_FLOAT_EQ(main.SizeX, 4);
}

struct RowCase {
    const char* what;
    float capSize, sizeX;
    bool shown;
};

class FlexWallHorizontalLayoutTest : public ::testing::TestWithParam<RowCase> {};

// Here the left cap is the input, as the top left corner is for a full wall, and the row has no
// height of its own.
TEST_P(FlexWallHorizontalLayoutTest, PullsTheCapsInAndStretchesTheMiddle) {
    const RowCase& c = GetParam();
    World w;
    Node& n = w.CreateNode("Row");
    auto& row = n.AddComponent<FlexWallHorizontal>();
    row.CenterLeft = &w.CreateNode("CenterLeft", &n);
    row.Center = &w.CreateNode("Center", &n);
    row.CenterRight = &w.CreateNode("CenterRight", &n);
    // Only x counts as the cap size. The sevens, and the fives in the position below, are there to
    // be overwritten; of those inputs only the depth survives.
    row.CenterLeft->SetLocalScale({c.capSize, 7, 7});
    row.CenterLeft->SetLocalPosition({5, 5, kZ});
    row.SizeX = c.sizeX;
    row.UpdatePositions();
    const float a = c.capSize, hx = (c.sizeX - a) / 2;
    // Each cap moves 0.3 towards the middle: a row of 3 with caps of 0.5 has them at 1.25 - 0.3 =
    // 0.95 from the centre.
    ExpectVec(row.CenterLeft->localPosition(), {-hx + 0.3f, 0, kZ}, "left cap");
    ExpectVec(row.CenterRight->localPosition(), {hx - 0.3f, 0, kZ}, "right cap");
    ExpectVec(row.Center->localPosition(), {0, 0, kZ}, "middle");
    ExpectVec(row.CenterLeft->localScale(), {a, a, a}, "left cap scale");
    ExpectVec(row.CenterRight->localScale(), {a, a, a}, "right cap scale");
    // The middle's length ignores the 0.3 pull: (3 - 1) * 1.001 = 2.002, so it reaches under the
    // caps.
    ExpectVec(row.Center->localScale(), {(c.sizeX - 2 * a) * 1.001f, a, a}, "middle scale");
    // With caps of size zero the middle would still be 3.003 long but have no thickness, and all
    // three pieces are hidden together.
    for (Node* p : {row.CenterLeft.Get(), row.Center.Get(), row.CenterRight.Get()})
        EXPECT_EQ(p->activeSelf(), c.shown) << c.what << " " << p->name();
}

INSTANTIATE_TEST_SUITE_P(Table, FlexWallHorizontalLayoutTest,
                         ::testing::Values(RowCase{"a long row", 0.5f, 3, true},
                                           RowCase{"the shortest row", 0.25f, 2, true},
                                           RowCase{"caps of no size hide it all", 0, 3, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct CircleCase {
    float size;
    int reference;
    Vector3 scale;
};

class CircleWall3DLayoutTest : public ::testing::TestWithParam<CircleCase> {};

// The ratio goes into x and z only; y is expected to be 0.9 whatever the size.
TEST_P(CircleWall3DLayoutTest, ScalesTheVisualByTheRatio) {
    const CircleCase& c = GetParam();
    World w;
    Node& n = w.CreateNode("Circle");
    auto& circle = n.AddComponent<CircleWall3D>();
    Node& first = w.CreateNode("Visual", &n);
    // A second child, so that taking the first one is a real choice.
    w.CreateNode("Other", &n);
    circle.Size = c.size;
    circle.ReferenceSize = c.reference;
    circle.UpdateSize();
    // Without a visual the first child is taken, and kept.
    EXPECT_EQ(circle.Visual.Get(), &first);
    // The reference is an integer, so the cast makes plain that a fraction is wanted: 64 / 128 is
    // 0.5, not 0.
    EXPECT_FLOAT_EQ(circle.Ratio, c.size / static_cast<float>(c.reference));
    ExpectVec(first.localScale(), c.scale, "visual");
}

INSTANTIATE_TEST_SUITE_P(Table, CircleWall3DLayoutTest,
                         ::testing::Values(CircleCase{64, 128, {0.5f, 0.9f, 0.5f}},
                                           CircleCase{128, 128, {1, 0.9f, 1}},
                                           CircleCase{200, 100, {2, 0.9f, 2}}));

// With no child to adopt, the ratio is still worked out and Visual stays unset. The 0.25 is 32 /
// 128, so it also pins the default reference size.
TEST(CircleWall3DLayoutTest, AWallWithoutChildrenOnlyKeepsItsRatio) {
    World w;
    auto& circle = w.CreateNode("Circle").AddComponent<CircleWall3D>();
    circle.Size = 32;
    circle.UpdateSize();
    EXPECT_FLOAT_EQ(circle.Ratio, 0.25f);
    EXPECT_FALSE(circle.Visual);
}

}  // namespace
