/*
 * Checks how an obstacle swaps between its normal material and a warning look when ropes cross it.
 * Init has to run first, because it fetches both materials.
 */
#include <gtest/gtest.h>

#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;

namespace {

using ObstacleTest = LevelFixture;

TEST_F(ObstacleTest, InitTakesItsOwnMaterialAndTheThemesWarning) {
    Node& board = world.CreateNode("Board");
    Obstacle& o = AddObstacle(board);
    auto* r = o.node().GetComponentInChildren<MeshRenderer>();
    // Taken before Init, which gives the renderer a material of its own. The new one is a
    // different object with the same colour.
    MaterialPtr authored = r->sharedMaterial();
    o.Init();
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_NE(o.MainMaterial(), authored);
    EXPECT_EQ(o.MainMaterial()->color(), authored->color());
    EXPECT_EQ(o.IntersectMaterial(), theme->Materials[0].KnobMaterial);
    EXPECT_FALSE(o.Intersecting());
}

TEST_F(ObstacleTest, FirstRopeToLeaveRestoresTheMainMaterial) {
    Node& board = world.CreateNode("Board");
    Obstacle& o = AddObstacle(board);
    o.Init();
    auto* r = o.node().GetComponentInChildren<MeshRenderer>();
    o.SetIntersection(true);  // first rope
    EXPECT_EQ(r->sharedMaterial(), o.IntersectMaterial());
    EXPECT_TRUE(r->overlay.hatch);
    // The crossing is held as one flag, not a count: true, true, false ends at false.
    o.SetIntersection(true);   // second rope
    o.SetIntersection(false);  // one leaves, the other still crosses
    EXPECT_FALSE(o.Intersecting());
    EXPECT_EQ(r->sharedMaterial(), o.MainMaterial());
    EXPECT_FALSE(r->overlay.hatch);
}

}  // namespace
