/*
 * Checks a rope socket from highlight to pin. Showing the highlight asks the level whether wall
 * pins of the rope's colour are still untouched, and the answer decides between the socket's own
 * colour and red. Pinning goes through a routine that waits one frame, asks again, and on success
 * hides the highlight and schedules the win check. The tests therefore step frames or seconds
 * between a call and its result.
 */
#include <gtest/gtest.h>

#include "platform/core/DebugCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;
using tanglo::testing::ThemeBody;

namespace {

// Painted onto the rings to detect later writes: if it is still there, nothing has tinted them
// since.
constexpr Color kMarker{0.1f, 0.2f, 0.3f, 1.f};

class RopeSocketTest : public LevelFixture {
protected:
    RopeHole* hole = nullptr;
    RopeSocket* socket = nullptr;
    WallPin* pin = nullptr;

    // A blue rope and socket, with a blue wall pin when asked.
    void Board(bool withPin) {
        CreateBoard([&, withPin](Node& root) {
            hole = &AddHole(root, RopeColor::Blue, {-1, -2, 0});
            socket = &AddSocket(root, RopeColor::Blue, {1, 2, 0});
            // Without withPin the pin pointer stays null, so only tests that call Board(true) may
            // use it.
            if (withPin) pin = &AddWallPin(root, RopeColor::Blue, {3, 0, 0});
        });
        world.StepFrame();  // the rope's first activation
    }
    Rope3D& rope() { return *hole->Rope; }
    Color RingTint() const { return socket->SnapVisual->VisualRenderers[0]->color; }
    // Alpha is left out, because the ring is drawn fainter than the colour it was given.
    bool RingTintIs(Color c) const {
        Color t = RingTint();
        return t.r == c.r && t.g == c.g && t.b == c.b;
    }
    // Moves the rope's end first and then asks for the pin, as a release does. PinRope only starts
    // the wait, so callers must step a frame to see the result.
    void SnapRopeOntoSocket() {
        rope().SnapTo(socket->PinPoint->position());
        socket->PinRope(&rope());
    }
};

TEST_F(RopeSocketTest, InitColoursAndNamesTheSocket) {
    Board(false);
    EXPECT_EQ(socket->node().name(), "Blue : Rope Socket");
    EXPECT_EQ(socket->Visual->GetComponent<MeshRenderer>()->sharedMaterial(),
              theme->Materials[2].BodyMaterial);
    EXPECT_EQ(socket->Color, ThemeBody(RopeColor::Blue));
    EXPECT_TRUE(RingTintIs(ThemeBody(RopeColor::Blue)));
    EXPECT_EQ(socket->SnapArea(), socket->GetComponent<BoxCollider>());
}

TEST_F(RopeSocketTest, WithoutThemeLogsAndKeepsTheAuthoredLook) {
    // Removes the fixture's theme so that Init finds none. The socket sits on a bare node, outside
    // a level, so Init is called by hand.
    world.Destroy(&theme->node());
    Node& board = world.CreateNode("Board");
    RopeSocket& s = AddSocket(board, RopeColor::Green);
    MaterialPtr authored = s.Visual->GetComponent<MeshRenderer>()->sharedMaterial();
    DebugCapture log;
    s.Init();
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "EDIT LEVEL PREFABS AT GAME SCENE!"));
    EXPECT_EQ(s.Visual->GetComponent<MeshRenderer>()->sharedMaterial(), authored);
    EXPECT_EQ(s.Color, Color::Clear());
    // The name is still set, so naming does not depend on the theme.
    EXPECT_EQ(s.node().name(), "Green : Rope Socket");
}

TEST_F(RopeSocketTest, SnapTintsBySocketColourOrRed) {
    Board(true);
    socket->SetSnap(true, &rope());
    EXPECT_TRUE(socket->IsSnapped());
    EXPECT_TRUE(RingTintIs(RopeSocket::RefuseRed));  // the blue pin is untouched
    // The highlight has to go off first, as a second SetSnap(true) would be ignored and the ring
    // would stay red.
    socket->SetSnap(false, &rope());
    pin->OnRopeTouched(&rope());
    socket->SetSnap(true, &rope());
    EXPECT_TRUE(RingTintIs(socket->Color));
}

TEST_F(RopeSocketTest, SetSnapWithTheCurrentStateDoesNothing) {
    Board(true);
    socket->SetSnap(true, &rope());
    ASSERT_TRUE(pin->Blinking());
    // Wipes both traces of the first call, the blink and the red ring. Either would return if the
    // second call reached the level.
    pin->KillLostReasonAnimations();
    socket->SnapVisual->SetColor(kMarker);
    socket->SetSnap(true, &rope());
    EXPECT_FALSE(pin->Blinking());  // the level was not asked again
    EXPECT_TRUE(RingTintIs(kMarker));
}

TEST_F(RopeSocketTest, CheckStateLeavesHiddenAndPinnedSocketsAlone) {
    Board(false);
    socket->SnapVisual->SetColor(kMarker);
    socket->CheckState(2);  // highlight hidden
    EXPECT_TRUE(RingTintIs(kMarker));

    socket->SetSnap(true, &rope());
    // A count above zero means refusal and gives red; zero gives the socket's colour back.
    socket->CheckState(1);
    EXPECT_TRUE(RingTintIs(RopeSocket::RefuseRed));
    socket->CheckState(0);
    EXPECT_TRUE(RingTintIs(socket->Color));

    // The highlight is still showing here, so it is the pinned rope alone that makes CheckState
    // leave the marker in place.
    socket->PinnedRope = &rope();
    socket->SnapVisual->SetColor(kMarker);
    socket->CheckState(3);
    EXPECT_TRUE(RingTintIs(kMarker));
}

TEST_F(RopeSocketTest, PinWaitsAFrameAndIsRefusedWhileAPinIsUntouched) {
    Board(true);
    GameManager::GameState = State::Playing;
    socket->SetSnap(true, &rope());
    world.StepSeconds(0.2);  // the ring steps are done
    auto& runner = world.Service<RoutineRunner>();
    ASSERT_TRUE(pin->Blinking());  // the only run left
    // The baseline for the count further down: with the ring steps finished, a second routine
    // could only come from the pin attempt.
    ASSERT_EQ(runner.RunningCount(), 1u);

    SnapRopeOntoSocket();
    EXPECT_FALSE(rope().IsPinned);
    world.StepFrame();
    EXPECT_FALSE(rope().IsPinned);
    EXPECT_FALSE(socket->PinnedRope);
    EXPECT_TRUE(socket->IsSnapped());
    EXPECT_TRUE(RingTintIs(RopeSocket::RefuseRed));
    EXPECT_EQ(runner.RunningCount(), 1u);  // no win check was scheduled
    // Longer than the 0.15 s a win check waits, so a scheduled one would have run by now.
    world.StepSeconds(0.5);
    EXPECT_EQ(GameManager::GameState, State::Playing);
}

// The board has one rope and no wall pins, so pinning that rope completes it. Winning also moves
// the player on from level 2 to level 3.
TEST_F(RopeSocketTest, AcceptedPinPinsHidesTheHighlightAndWinsAfterTheCheck) {
    Board(false);
    players->SetCurrentLevel(2);
    GameManager::GameState = State::Playing;
    socket->SetSnap(true, &rope());
    SnapRopeOntoSocket();
    world.StepFrame();
    EXPECT_TRUE(rope().IsPinned);
    EXPECT_EQ(socket->PinnedRope.Get(), &rope());
    EXPECT_FALSE(socket->IsSnapped());
    EXPECT_EQ(GameManager::GameState, State::Playing);  // the check waits 0.15 s
    // The first 0.1 s falls short of the 0.15 s wait; the second brings the total to 0.2 s and
    // past it.
    world.StepSeconds(0.1);
    EXPECT_EQ(GameManager::GameState, State::Playing);
    world.StepSeconds(0.1);
    EXPECT_EQ(GameManager::GameState, State::Won);
    EXPECT_EQ(players->CurrentLevel(), 3);
}

TEST_F(RopeSocketTest, PinOfADestroyedSocketNeverHappens) {
    Board(false);
    SnapRopeOntoSocket();
    world.Destroy(&socket->node());
    // One frame more than a pin needs, so a routine that outlived its socket would show.
    world.StepFrames(2);
    EXPECT_FALSE(rope().IsPinned);
}

TEST_F(RopeSocketTest, UnpinHandsTheRopeBack) {
    Board(false);
    socket->PinnedRope = &rope();
    EXPECT_EQ(socket->UnpinRope(), &rope());
    EXPECT_FALSE(socket->PinnedRope);
}

}  // namespace
