// The knob's frame step: picking a rope up with touch 0, feeding the
// finger's movement to it frame by frame, one knob per finger, pinned
// knobs, and touches the UI takes.
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "support/RopeFixture.h"

namespace tanglo::testing {
namespace {

class RopeKnobTest : public RopeFixture {
protected:
    // Takes a point on the board and turns it into the screen position the input expects. It only
    // sets the touch; the knobs react in the next Frame, so the tests call the two in pairs.
    void Touch(TouchPhase phase, Vector2 boardPoint) {
        board.input->SetTouch(phase, board.ScreenOf(boardPoint));
    }
    // Read from the node at the time of the call, so a target built from it follows a knob that
    // has already moved.
    Vector2 KnobAt(const RopeParts& r) const { return XY(r.knob->node().position()); }
    void Frame() { world.StepFrame(); }
};

TEST_F(RopeKnobTest, ProjectsTheTouchOntoTheGround) {
    Vector2 p = Rope3DKnob::ProjectTouch(board.camera, board.ScreenOf({1.25f, -2.5f}),
                                         LayerMask::GetMask("Ground"));
    EXPECT_NEAR(p.x, 1.25f, 1e-4f);
    EXPECT_NEAR(p.y, -2.5f, 1e-4f);
    // Nothing on the layer: (0, 0).
    EXPECT_EQ(Rope3DKnob::ProjectTouch(board.camera, board.ScreenOf({1.25f, -2.5f}),
                                       LayerMask::GetMask("Wall")),
              Vector2(0.f));
    // A missing camera gives (0, 0) as well, so the result alone cannot tell a miss from a touch
    // at the origin.
    EXPECT_EQ(Rope3DKnob::ProjectTouch(nullptr, {10, 10}, LayerMask::GetMask("Ground")),
              Vector2(0.f));
}

TEST_F(RopeKnobTest, AOneUnitDragTakesTwoFramesAndMovesTheEndNotOntoTheFinger) {
    RopeParts r = board.AddRope({-1.5f, 0, 0}, RopeColor::Blue, 0.3f);
    Activate();
    Vector2 end0 = XY(r.rope->Points().back());
    Vector2 grab = KnobAt(r) + Vector2(0.1f, 0.1f);  // off the knob's centre, still on it

    Touch(TouchPhase::Began, grab);
    Frame();
    ASSERT_TRUE(r.knob->IsMovingKnob());
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), r.knob);
    // The frame that picks the knob up moves nothing, although the finger is off its centre. Later
    // frames add only the finger's movement, so the end never jumps to the finger.
    EXPECT_EQ(XY(r.rope->Points().back()), end0);

    Touch(TouchPhase::Moved, grab + Vector2(1, 0));
    Frame();
    // One unit is cut into 34 steps and one call works off 24 of them, about 0.706 units, which
    // leaves 10 in the queue.
    EXPECT_NEAR(r.rope->Points().back().x - end0.x, 24.f / 34.f, 1e-3f);
    EXPECT_EQ(r.rope->QueuedSteps(), 10u);

    // The finger stays put: its zero delta works off the rest.
    Frame();
    EXPECT_NEAR(r.rope->Points().back().x - end0.x, 1.f, 1e-3f);
    EXPECT_NEAR(r.rope->Points().back().y, end0.y, 1e-3f);
    EXPECT_EQ(r.rope->QueuedSteps(), 0u);
    // The knob leads the end by its offset; the finger's grab offset stays.
    EXPECT_NEAR(KnobAt(r).x, r.rope->Points().back().x + 0.3f, 1e-3f);

    Touch(TouchPhase::Ended, grab + Vector2(1, 0));
    Frame();
    EXPECT_FALSE(r.knob->IsMovingKnob());
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), nullptr);
}

// Both ropes start at the same hole, so their knobs coincide and the same touch hits both. The one
// added first wins, and the other must see that the finger is taken.
TEST_F(RopeKnobTest, OfTwoKnobsUnderOneFingerTheFirstTakesIt) {
    RopeParts first = board.AddRope({-1.5f, 0, 0}, RopeColor::Blue);
    RopeParts second = board.AddRope({-1.5f, 0, 0}, RopeColor::Green);
    Activate();
    ASSERT_EQ(KnobAt(first), KnobAt(second));
    Vector2 end2 = XY(second.rope->Points().back());

    Touch(TouchPhase::Began, KnobAt(first));
    Frame();
    EXPECT_TRUE(first.knob->IsMovingKnob());
    EXPECT_FALSE(second.knob->IsMovingKnob());
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), first.knob);

    Touch(TouchPhase::Moved, KnobAt(first) + Vector2(0.3f, 0.3f));
    Frame();
    EXPECT_NE(XY(first.rope->Points().back()), XY(second.rope->Points().back()));
    EXPECT_EQ(XY(second.rope->Points().back()), end2);
}

TEST_F(RopeKnobTest, APinnedRopesKnobCannotBePickedUp) {
    RopeParts r = board.AddRope({-1.5f, 0, 0});
    Activate();
    // Setting the flag directly, without Pin, leaves the points in their start shape and shows
    // that the flag alone blocks the pick-up.
    r.rope->IsPinned = true;
    // A copy, not a reference, so the comparison at the end is with the points as they were.
    auto before = r.rope->Points();

    Touch(TouchPhase::Began, KnobAt(r));
    Frame();
    EXPECT_FALSE(r.knob->IsMovingKnob());
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), nullptr);
    Touch(TouchPhase::Moved, KnobAt(r) + Vector2(0.5f, 0));
    Frame();
    EXPECT_EQ(r.rope->Points(), before);
}

TEST_F(RopeKnobTest, ATouchOffEveryKnobMovesNothing) {
    RopeParts r = board.AddRope({-1.5f, 0, 0});
    Activate();
    auto before = r.rope->Points();
    Touch(TouchPhase::Began, {1.5f, 2});
    Frame();
    // The finger also moves after missing, since a knob must not join a touch that began
    // elsewhere.
    Touch(TouchPhase::Moved, {2, 2});
    Frame();
    EXPECT_FALSE(r.knob->IsMovingKnob());
    EXPECT_EQ(r.rope->Points(), before);
}

TEST_F(RopeKnobTest, TouchesOverTheUIAreIgnoredEvenTheEnd) {
    RopeParts r = board.AddRope({-1.5f, 0, 0});
    Activate();
    board.input->SetOverUI(0, true);
    Touch(TouchPhase::Began, KnobAt(r));
    Frame();
    EXPECT_FALSE(r.knob->IsMovingKnob());

    // Picked up off the UI, released over it: the knob keeps the drag.
    board.input->SetOverUI(0, false);
    // Ends the first touch off the UI, so the Began that follows is a fresh one.
    Touch(TouchPhase::Ended, KnobAt(r));
    Frame();
    Touch(TouchPhase::Began, KnobAt(r));
    Frame();
    ASSERT_TRUE(r.knob->IsMovingKnob());
    board.input->SetOverUI(0, true);
    Touch(TouchPhase::Ended, KnobAt(r));
    Frame();
    // The end over the UI is ignored, so the knob still counts as held and remains the one moving
    // knob.
    EXPECT_TRUE(r.knob->IsMovingKnob());
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), r.knob);
    // No other knob can be picked up until a touch ends off the UI.
    board.input->SetOverUI(0, false);
    // This rope joins a world that is already running, so one frame passes before its knob is
    // touched.
    RopeParts other = board.AddRope({1, -2, 0});
    Frame();
    Touch(TouchPhase::Began, KnobAt(other));
    Frame();
    EXPECT_FALSE(other.knob->IsMovingKnob());
    // The touch ends over a knob that never held it, yet that is enough to release the drag left
    // over from the first knob.
    Touch(TouchPhase::Ended, KnobAt(other));
    Frame();
    EXPECT_EQ(Rope3DKnob::MovingStaticKnob(), nullptr);
}

TEST_F(RopeKnobTest, SetColorTintsTheKnobsOwnMaterial) {
    RopeParts r = board.AddRope({0, 0, 0});
    auto shared = std::make_shared<Material>("KnobSkin", Color::White());
    r.knob->Renderer->SetSharedMaterial(shared);
    r.knob->SetColor({0, 1, 0, 1});
    EXPECT_EQ(KnobColorOf(*r.rope), Color(0, 1, 0, 1));
    // The shared material must stay white, or tinting one knob would recolour every other user of
    // the same skin.
    EXPECT_EQ(shared->color(), Color::White());
}

}  // namespace
}  // namespace tanglo::testing
