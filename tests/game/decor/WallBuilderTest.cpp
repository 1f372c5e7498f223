/*
 * Checks how walls go from fields to stored pieces to nodes. LaidOut computes pieces from a wall's
 * fields, Differences compares stored pieces with a fresh layout, and Build places the stored ones
 * as they stand. Most tests start from Frame, whose pieces agree with its fields, and then spoil
 * one side on purpose. The last test goes through DecoratedLevel to see walls hung on a whole
 * board.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/decor/DecoratedLevel.h"
#include "game/decor/FlexWall.h"
#include "game/decor/FlexWallGroup.h"
#include "game/decor/WallBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"

using namespace tanglo;

namespace {

// A wall whose pieces match its fields. LaidOut reads the fields, so it has to come last; the
// offset is above zero so that the secondary wall is stored as active.
WallData Frame() {
    WallData w;
    w.kind = WallKind::FlexWallGroup;
    w.size = {5, 8};
    w.SecondaryOffset = 0.1f;
    w.pieces = WallBuilder::LaidOut(w);
    return w;
}

// Returns a pointer into the given vector, or null when no piece has that node path. The vector
// must outlive the pointer and not be resized meanwhile.
const WallPieceData* Find(const std::vector<WallPieceData>& pieces, const std::string& node) {
    auto it = std::find_if(pieces.begin(), pieces.end(),
                           [&](const WallPieceData& p) { return p.node == node; });
    return it == pieces.end() ? nullptr : &*it;
}

// A round trip for each kind: pieces stored straight from the layout must show no differences.
TEST(WallBuilderTest, EveryKindLaysOutIntoStoredPieces) {
    for (WallKind kind : {WallKind::FlexWall, WallKind::FlexWallGroup, WallKind::FlexWallHorizontal,
                          WallKind::CircleWall3D}) {
        WallData w;
        w.kind = kind;
        w.size = {3, 2};
        // A circle is measured against a reference of 128, so 64 gives the 0.5 checked below.
        if (kind == WallKind::CircleWall3D) w.size = {64, 0};
        std::vector<WallPieceData> pieces = WallBuilder::LaidOut(w);
        EXPECT_FALSE(pieces.empty()) << WallKindName(kind);
        w.pieces = pieces;
        EXPECT_TRUE(WallBuilder::Differences(w).empty()) << WallKindName(kind);
    }
    WallData circle;
    circle.kind = WallKind::CircleWall3D;
    circle.size = {64, 0};
    // Kept in a local because Find points into it; a temporary would be gone before the checks.
    const std::vector<WallPieceData> laidOut = WallBuilder::LaidOut(circle);
    const WallPieceData* visual = Find(laidOut, "Visual");
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->scale, Vector3(0.5f, 0.9f, 0.5f));
}

TEST(WallBuilderTest, TheGamePlacesWhatWasStoredWithoutTheLayout) {
    WallData w = Frame();
    // A value no layout gives: the builder must show it as it is.
    WallPieceData& corner = *std::find_if(w.pieces.begin(), w.pieces.end(),
                                          [](auto& p) { return p.node == "Main/TopLeft"; });
    // The wall is 5 wide, so its layout would never put a corner at -9. Seeing it there shows that
    // Build did not lay the wall out again.
    corner.position = {-9, 9, 0};
    corner.active = false;
    World world;
    Node& root = world.CreateNode("Board");
    Node& n = WallBuilder::Build(world, root, w, 3);
    EXPECT_EQ(n.name(), "Wall 3");
    Node* tl = n.Find("Main/TopLeft");
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->localPosition(), Vector3(-9, 9, 0));
    EXPECT_FALSE(tl->activeSelf());
    // Decoration only: real meshes, and nothing the ropes could hit.
    EXPECT_FALSE(n.GetComponentsInChildren<MeshRenderer>(true).empty());
    EXPECT_TRUE(n.GetComponentsInChildren<Collider2D>(true).empty());
}

TEST(WallBuilderTest, DifferencesNameStaleMissingAndUnknownPieces) {
    WallData w = Frame();
    EXPECT_TRUE(WallBuilder::Differences(w).empty());
    // Only the size changes, so the stored pieces now lag behind what the layout gives.
    w.size.x += 0.5f;  // the fields changed, the pieces did not
    std::vector<std::string> stale = WallBuilder::Differences(w);
    ASSERT_FALSE(stale.empty());
    EXPECT_NE(stale.front().find("but the layout gives"), std::string::npos) << stale.front();

    w = Frame();
    // One piece is removed and an unknown one added, and both must be reported: the comparison
    // works in both directions and does not stop at the first finding.
    w.pieces.erase(w.pieces.begin() + 1);
    w.pieces.push_back({"Main/Spire", {0, 0, 0}, {1, 1, 1}, true});
    std::vector<std::string> diff = WallBuilder::Differences(w);
    EXPECT_TRUE(std::any_of(diff.begin(), diff.end(),
                            [](auto& d) { return d.find("not stored") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(diff.begin(), diff.end(), [](auto& d) {
        return d.find("Main/Spire: stored, but") != std::string::npos;
    }));

    w = Frame();
    // The pieces still hold the secondary wall as active from an offset of 0.1, while a layout
    // with 0 hides it.
    w.SecondaryOffset = 0;  // hides the rim
    diff = WallBuilder::Differences(w);
    EXPECT_TRUE(std::any_of(diff.begin(), diff.end(), [](auto& d) {
        return d.find("Secondary: stored active but the layout hides it") != std::string::npos;
    }));
}

// A stored path that matches no node is skipped without creating one, and the other pieces are
// still built.
TEST(WallBuilderTest, AStoredPieceOfAnUnknownNodeIsLeftOut) {
    WallData w = Frame();
    w.pieces.push_back({"Nowhere/Piece", {1, 2, 3}, {1, 1, 1}, true});
    World world;
    Node& root = world.CreateNode("Board");
    Node& n = WallBuilder::Build(world, root, w, 0);
    EXPECT_EQ(n.Find("Nowhere/Piece"), nullptr);
    EXPECT_TRUE(n.Find("Main/TopRight"));
}

// Walls are grouped under one named node, one child per stored wall; a level with none must not
// get even an empty group node.
TEST(WallBuilderTest, ADecoratedBoardHangsItsWallsUnderTheirOwnNode) {
    auto d = std::make_shared<LevelData>();
    d->name = "walled";
    d->walls = {Frame()};
    LevelTemplate t = DecoratedLevel::MakeTemplate(d);
    World world;
    Node& board = t.build(world, nullptr);
    Node* walls = board.Find(DecoratedLevel::WallsName);
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->childCount(), 1u);
    EXPECT_TRUE(walls->GetChild(0)->GetComponent<FlexWallGroup>());
    // A board without walls is the level room's board as it was.
    auto bare = std::make_shared<LevelData>();
    Node& plain = DecoratedLevel::MakeTemplate(bare).build(world, nullptr);
    EXPECT_EQ(plain.Find(DecoratedLevel::WallsName), nullptr);
}

}  // namespace
