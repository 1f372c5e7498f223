/*
 * Checks what a rope hole sets up when its level is created: the tube that draws the rope, the
 * tracker that follows its collisions, and the colours of hole, rope and knob. The colours come
 * from the theme and the knob's look from the active skin, so a test that wants another skin must
 * activate it before it creates the board. Tube and tracker are children of the hole but must not
 * take over its place or turn.
 */
#include <gtest/gtest.h>

#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;
using tanglo::testing::ThemeBody;

namespace {

class RopeHoleTest : public LevelFixture {
protected:
    RopeHole* hole = nullptr;
    // CreateBoard runs the lambda, so hole is valid only after this call.
    void Board() {
        CreateBoard([&](Node& root) { hole = &AddHole(root, RopeColor::Purple, {1, 2, 0}); });
    }
};

TEST_F(RopeHoleTest, InitMakesTubeAndTrackerAtTheRopesDepth) {
    Board();
    EXPECT_EQ(hole->node().name(), "Purple : Rope Hole");
    Rope3DVisual* tube = hole->RopeVisual();
    Rope3DColliders* tracker = hole->RopeCollider();
    ASSERT_TRUE(tube && tracker);
    EXPECT_EQ(tube->node().parent(), &hole->node());
    EXPECT_EQ(tracker->node().parent(), &hole->node());
    float z = hole->Rope->node().position().z;
    // The hole stands at (1, 2), yet its children sit at x 0, y 0 in the world and share only the
    // rope's depth. Their own space thus lines up with the world's in x and y.
    EXPECT_EQ(tube->node().position(), Vector3(0, 0, z));
    EXPECT_EQ(tracker->node().position(), Vector3(0, 0, z));
    EXPECT_EQ(tracker->Rope.Get(), hole->Rope.Get());
    EXPECT_EQ(hole->Rope->Visual(), tube);
    EXPECT_EQ(hole->Rope->Points().size(), 6u);
}

TEST_F(RopeHoleTest, TubeAndTrackerStayUnturnedOnATurnedReplay) {
    // Eleven templates: index 11 is the first replay pass, turned by 180.
    LevelTemplate board = BoardTemplate("Board", [&](Node& root) {
        hole = &AddHole(root, RopeColor::Purple, {1, 2, 0});
    });
    levels->SetLevels(std::vector<LevelTemplate>(11, board));
    levels->CreateLevelFrom(board, 11);
    ASSERT_EQ(levels->LevelRotation(), 180);
    Rope3DVisual* tube = hole->RopeVisual();
    Rope3DColliders* tracker = hole->RopeCollider();
    ASSERT_TRUE(tube && tracker);
    for (Node* n : {&tube->node(), &tracker->node()}) {
        // The local x axis seen in the world. A child that inherited the 180 degree turn would
        // give (-1, 0, 0) here.
        Vector3 x = n->TransformDirection({1, 0, 0});
        EXPECT_NEAR(x.x, 1.f, 1e-5f) << n->name();
        EXPECT_NEAR(x.y, 0.f, 1e-5f) << n->name();
    }
    // The hole sits turned at (-1, -2); the tube's first ring is under it.
    const auto& first = tube->Draft().vertices;
    ASSERT_FALSE(first.empty());
    // Ring points are local to the tube, so they are converted before being compared with the
    // hole's world position.
    Vector3 ringCentre = tube->node().TransformPoint(tube->RingPoints().front());
    EXPECT_NEAR(ringCentre.x, -1.f, 1e-4f);
    EXPECT_NEAR(ringCentre.y, -2.f, 1e-4f);
}

TEST_F(RopeHoleTest, ThemeColoursHoleRopeAndDefaultKnob) {
    Board();
    Color body = ThemeBody(RopeColor::Purple);
    // Purple is entry 4 of the theme's list. The hole uses that very material object, not a copy.
    EXPECT_EQ(hole->HoleVisual->sharedMaterial(), theme->Materials[4].BodyMaterial);
    EXPECT_EQ(hole->Color, body);
    EXPECT_EQ(hole->Rope->RopeColor(), RopeColor::Purple);
    EXPECT_EQ(TubeColor(*hole->Rope), body);
    MeshRenderer* knob = hole->Rope->Knob->Renderer.Get();
    EXPECT_EQ(knob->sharedMaterial()->color(), body);
    EXPECT_EQ(defaultSkin->Material->color(), Color::White());  // the skin itself is untouched
}

// With a skin other than the default, the knob takes the skin's own material and angle and ignores
// the rope's colour. The tube still follows the theme.
TEST_F(RopeHoleTest, OtherSkinDressesTheKnobInItsOwnMaterial) {
    auto star = std::make_shared<PinSkinData>();
    star->SkinName = "star";
    star->Material = std::make_shared<Material>("Star", Color(1, 0.8f, 0, 1));
    star->Angle = {0, 0, 90};
    skins->SetSkins({defaultSkin, star}, defaultSkin);
    skins->Init(false);
    // The skin is chosen before the board is made, because the knob is dressed while the level is
    // being set up.
    skins->SetSkinActive(*star);
    Board();
    Rope3DKnob& knob = *hole->Rope->Knob;
    EXPECT_EQ(knob.Renderer->sharedMaterial(), star->Material);
    EXPECT_NEAR(knob.node().eulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(TubeColor(*hole->Rope), ThemeBody(RopeColor::Purple));
}

}  // namespace
