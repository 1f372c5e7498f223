// The drag controller in a running game: the socket highlight while a rope
// is held over it, and what a release does with free, occupied and
// other-colour sockets and with a rope that crosses another.
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "support/LevelFixture.h"
#include "support/RopeFixture.h"

namespace tanglo::testing {
namespace {

// A Blue rope from a hole at (-2, 0); its knob starts at (-1.2, 0). The
// socket under test stands at (1, 0), its pin point at (1, 0, -0.5).
class RopeDragControllerTest : public LevelFixture {
protected:
    // Touches are given in board coordinates and converted by ScreenOf, so the resolution and the
    // camera are set here, before a test sends one.
    RopeDragControllerTest() : board(world) {
        Screen::SetResolution(1080, 1920);
        board.camera = camera;
        board.AddGround();
        board.AddInput();
    }

    // The level is created with the socket alone, so that its node and nav map can be handed to
    // the board before AddRope builds the blue rope. The closing frame lets the new pieces update
    // once before the first touch.
    void MakeBoard(RopeColor socketColor) {
        Level& level = CreateBoard([&](Node& root) {
            socket = &AddSocket(root, socketColor, {1, 0, 0});
        });
        board.root = &level.node();
        board.nav = level.GetComponent<NavMapComponent>();
        pulled = board.AddRope({-2, 0, 0}, RopeColor::Blue);
        GameManager::GameState = State::Playing;
        Frame();
    }

    // Sets the touch only; the tests follow it with a Frame, in which the controller acts on it.
    void Touch(TouchPhase phase, Vector2 p) { board.input->SetTouch(phase, board.ScreenOf(p)); }
    void Frame() { world.StepFrame(); }
    // Picks the knob up and carries it onto the socket, holding it there
    // until the rope has caught up.
    void DragKnobOntoSocket() {
        Vector2 knob = XY(pulled.knob->node().position());
        Touch(TouchPhase::Began, knob);
        Frame();
        // Fatal asserts are allowed only in functions returning void, so this helper hands nothing
        // back. It checks that the touch really took hold of the rope, without which the later
        // steps would prove nothing.
        ASSERT_EQ(drag->PulledRope(), pulled.rope);
        Touch(TouchPhase::Moved, {1, 0});
        // The rope follows the knob in queued steps. Once the queue is empty, a later change of
        // its end can only come from the release.
        for (int i = 0; i < 6; ++i) Frame();
        ASSERT_EQ(pulled.rope->QueuedSteps(), 0u);
        ASSERT_TRUE(socket->SnapArea()->bounds().Contains(pulled.rope->GetKnobPosition()));
    }
    // Ends the touch over the socket and runs the one frame in which the release is judged.
    // Pinning needs a further frame.
    void Release() {
        Touch(TouchPhase::Ended, {1, 0});
        Frame();
    }
    // The rope's end, which tells a snap from a refusal. While the knob is held at x 1 the end
    // rests at 0.7; a snap moves it to 1, and a refused release leaves it at 0.7.
    Vector2 End() const { return XY(pulled.rope->Points().back()); }

    RopeBoard board;
    RopeSocket* socket = nullptr;
    RopeParts pulled;
};

// Acceptance takes two frames. The release frame moves the end onto the pin point and lets go of
// the rope while the highlight stays on; the next frame pins the rope, records it in the socket
// and hides the highlight.
TEST_F(RopeDragControllerTest, ReleasingOnAFreeSocketOfItsColourSnapsAndPinsANextFrame) {
    MakeBoard(RopeColor::Blue);
    DragKnobOntoSocket();
    EXPECT_TRUE(socket->IsSnapped()) << "the highlight shows while the knob is over it";

    Release();
    EXPECT_NEAR(End().x, 1.f, 1e-3f);
    EXPECT_NEAR(End().y, 0.f, 1e-3f);
    // Snapped: the knob sits on the end, not beyond it.
    EXPECT_NEAR(pulled.knob->node().position().x, End().x, 1e-5f);
    EXPECT_FALSE(pulled.rope->IsPinned) << "the socket pins one frame later";
    EXPECT_TRUE(socket->IsSnapped());
    EXPECT_FALSE(drag->Dragging());
    EXPECT_EQ(drag->PulledRope(), nullptr);

    Frame();
    EXPECT_TRUE(pulled.rope->IsPinned);
    EXPECT_EQ(socket->PinnedRope, pulled.rope);
    EXPECT_FALSE(socket->IsSnapped());
    // The pinned end lies at z -1, not at the pin point's own z of -0.5.
    EXPECT_NEAR(pulled.rope->Points().back().z, -1.f, 1e-5f);
}

TEST_F(RopeDragControllerTest, ARopeCrossingAnotherIsNotSnappedAndTheHighlightGoesOut) {
    MakeBoard(RopeColor::Blue);
    RopeParts crossing = board.AddRope({0, -2, 0}, RopeColor::Green);
    Frame();
    // Lays the green rope from its hole at (0, -2) to (0, 2). The blue rope is dragged along y 0
    // from x -2 towards x 1, so the two cross near the origin.
    crossing.rope->ResolvePoints({0, 2});
    DragKnobOntoSocket();
    for (int i = 0; i < 4; ++i) Frame();  // the trackers catch up
    ASSERT_TRUE(pulled.rope->Intersecting());
    // A crossing does not stop the highlight from showing; the refusal comes only with the
    // release.
    EXPECT_TRUE(socket->IsSnapped());

    Release();
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_NEAR(End().x, 0.7f, 1e-3f) << "the rope stays where the drag left it";
    Frame();
    EXPECT_FALSE(pulled.rope->IsPinned);
    EXPECT_FALSE(socket->PinnedRope);
}

TEST_F(RopeDragControllerTest, ARopeTouchingAPinOfAnotherColourIsNotSnapped) {
    MakeBoard(RopeColor::Blue);
    // Just above the rope: within its sweep, clear of the final segment.
    board.AddSquarePin({-0.5f, 0.26f}, 0.2f, RopeColor::Yellow);
    DragKnobOntoSocket();
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_TRUE(pulled.rope->Intersecting());
    // The two asserts separate two questions. The rope as a whole counts as intersecting, but the
    // test against the pin point finds nothing, so a release that asked only the second would snap
    // here.
    ASSERT_FALSE(pulled.rope->CheckIntersectionAsPinned(socket->PinPoint->position()));

    Release();
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_NEAR(End().x, 0.7f, 1e-3f);
}

TEST_F(RopeDragControllerTest, ReleasingOnAnOccupiedSocketOnlyPutsTheHighlightOut) {
    MakeBoard(RopeColor::Blue);
    RopeParts occupant = board.AddRope({2, 2, 0}, RopeColor::Blue);
    // Setting PinnedRope is enough to make the socket occupied; the occupant itself lies elsewhere
    // and is not marked as pinned.
    socket->PinnedRope = occupant.rope;
    DragKnobOntoSocket();
    EXPECT_TRUE(socket->IsSnapped());

    Release();
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_NEAR(End().x, 0.7f, 1e-3f);
    Frame();
    EXPECT_FALSE(pulled.rope->IsPinned);
    EXPECT_EQ(socket->PinnedRope, occupant.rope);
}

// The search for a near socket ignores colour, while the highlight and the release both depend on
// it. That is why the socket is found here and still stays dark.
TEST_F(RopeDragControllerTest, ASocketOfAnotherColourNeverLightsAndTakesNothing) {
    MakeBoard(RopeColor::Red);
    DragKnobOntoSocket();
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_EQ(drag->FindNearSocket(pulled.rope), socket) << "still found, so the release judges it";

    Release();
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_NEAR(End().x, 0.7f, 1e-3f);
    Frame();
    EXPECT_FALSE(pulled.rope->IsPinned);
}

TEST_F(RopeDragControllerTest, AReleaseAwayFromSocketsLeavesTheRopeWhereItIs) {
    MakeBoard(RopeColor::Blue);
    Vector2 knob = XY(pulled.knob->node().position());
    Touch(TouchPhase::Began, knob);
    Frame();
    // Carries the knob from (-1.2, 0) up to (-1.2, 1.5), well away from the socket at (1, 0).
    Touch(TouchPhase::Moved, knob + Vector2(0, 1.5f));
    for (int i = 0; i < 4; ++i) Frame();
    Vector2 end = End();
    EXPECT_FALSE(socket->IsSnapped());
    Touch(TouchPhase::Ended, knob + Vector2(0, 1.5f));
    Frame();
    // Compared exactly, because a release with no socket near must not move the end at all.
    EXPECT_EQ(End(), end);
    EXPECT_FALSE(drag->Dragging());
}

// A release over the UI is skipped completely, so the controller goes on holding the rope after
// its touch is gone.
TEST_F(RopeDragControllerTest, AReleaseOverTheUIWaitsForTheNextTouchToEnd) {
    MakeBoard(RopeColor::Blue);
    DragKnobOntoSocket();
    board.input->SetOverUI(0, true);
    Release();
    EXPECT_EQ(drag->PulledRope(), pulled.rope);
    EXPECT_NEAR(End().x, 0.7f, 1e-3f);

    // A tap elsewhere: its end releases the stale rope, still over the socket.
    board.input->SetOverUI(0, false);
    // The tap lands away from the knob, so it does not take hold of anything new. What counts at
    // its end is where the held rope lies, not where the finger was.
    Touch(TouchPhase::Began, {-2, 3});
    Frame();
    Touch(TouchPhase::Ended, {-2, 3});
    Frame();
    EXPECT_NEAR(End().x, 1.f, 1e-3f);
    Frame();
    EXPECT_TRUE(pulled.rope->IsPinned);
}

TEST_F(RopeDragControllerTest, NothingHappensUnlessTheGameIsPlaying) {
    MakeBoard(RopeColor::Blue);
    DragKnobOntoSocket();
    // The state changes while the knob is still held, so the end of the touch arrives in a game
    // that is no longer playing.
    GameManager::GameState = State::Won;
    Release();
    EXPECT_NEAR(End().x, 0.7f, 1e-3f);
    EXPECT_TRUE(socket->IsSnapped()) << "not even the highlight is touched";
}

// The touch at (2, 3) is nowhere near the knob at (-1.2, 0): starting the level does not depend on
// hitting a rope, and the starting touch pulls none.
TEST_F(RopeDragControllerTest, TheFirstTouchOnTheBoardStartsAWaitingLevel) {
    MakeBoard(RopeColor::Blue);
    GameManager::GameState = State::WaitingToStart;
    // Plain auto makes a copy, so the comparison below is against the old points and not against
    // the rope's live ones.
    auto before = pulled.rope->Points();
    Touch(TouchPhase::Began, {2, 3});
    Frame();
    EXPECT_EQ(GameManager::GameState, State::Playing);
    EXPECT_EQ(drag->PulledRope(), nullptr);
    EXPECT_EQ(pulled.rope->Points(), before);
}

TEST_F(RopeDragControllerTest, SetPulledRopeTakesTheRopesColour) {
    MakeBoard(RopeColor::Blue);
    drag->SetPulledRope(pulled.rope);
    EXPECT_TRUE(drag->Dragging());
    EXPECT_EQ(drag->PulledColor(), RopeColor::Blue);
    drag->SetPulledRope(nullptr);
    EXPECT_FALSE(drag->Dragging());
    // Clearing the rope also resets the colour, so Gray stands for no rope held.
    EXPECT_EQ(drag->PulledColor(), RopeColor::Gray);
}

TEST_F(RopeDragControllerTest, WithAnotherSkinOnlyTheTubeTakesTheColour) {
    MakeBoard(RopeColor::Blue);
    auto skin = std::make_shared<PinSkinData>();
    skin->SkinName = "star";
    skin->IsUnlocked = true;
    skin->Material = std::make_shared<Material>("StarSkin", Color(1, 1, 0, 1));
    skins->SetSkins({defaultSkin, skin}, defaultSkin);
    skins->SetSkinActive(*skin);
    ASSERT_FALSE(skins->IsCurrentSkillIsDefSkin());
    // Read after the skin change and before the colour calls, so a difference later on could only
    // come from ChangeColor or SetDefaultColor.
    Color knobBefore = KnobColorOf(*pulled.rope);

    pulled.rope->ChangeColor({0.1f, 0.2f, 0.3f, 1}, RopeColor::Blue);
    EXPECT_EQ(TubeColorOf(*pulled.rope), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(KnobColorOf(*pulled.rope), knobBefore);
    pulled.rope->SetDefaultColor();
    EXPECT_EQ(TubeColorOf(*pulled.rope), ThemeBody(RopeColor::Blue));
    EXPECT_EQ(KnobColorOf(*pulled.rope), knobBefore);
}

}  // namespace
}  // namespace tanglo::testing
