/*
 * Builds small boards in code and checks what the level makes of them: whether it counts as won,
 * which pieces it finds, and whether a rope may be accepted while wall pins of its colour are
 * untouched. Each board comes from a lambda given to CreateBoard, which adds pieces under the root
 * and stores pointers to them for the test to use afterwards. The tests then change state directly
 * on ropes, pins and sockets and ask the level for its verdict, without stepping the world
 * themselves. A refusal is seen through its side effects: blinking pins, a red rope and a red
 * socket highlight.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavMapComponent.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;
using tanglo::testing::ThemeBody;

namespace {

using LevelTest = LevelFixture;

// Winning needs both halves: each hole's rope pinned, and each wall pin touched by a rope of its
// own colour. A half with no pieces counts as met, so the empty board is won. In the third case
// two holes give two ropes, one gets IsPinned, and one of two is not enough.
TEST_F(LevelTest, WinRule) {
    struct Case {
        const char* name;
        int holes, pins;
        // How many ropes and pins to complete, counted from index 0. They must not exceed holes
        // and pins, because they index the vectors below without a bounds check.
        int pinnedRopes, correctPins;
        bool won;
    };
    for (Case c : {Case{"empty board", 0, 0, 0, 0, true},
                   Case{"no pins, every rope pinned", 2, 0, 2, 0, true},
                   Case{"no pins, one rope free", 2, 0, 1, 0, false},
                   Case{"pins but no holes, all correct", 0, 2, 0, 2, true},
                   Case{"pins but no holes, one untouched", 0, 2, 0, 1, false},
                   Case{"ropes pinned but a pin untouched", 1, 1, 1, 0, false},
                   Case{"everything done", 1, 1, 1, 1, true}}) {
        SCOPED_TRACE(c.name);
        // Both vectors are new in each pass, so no pointer to an earlier case's pieces is carried
        // into the next.
        std::vector<RopeHole*> holes;
        std::vector<WallPin*> pins;
        Level& level = CreateBoard([&](Node& root) {
            for (int i = 0; i < c.holes; ++i)
                holes.push_back(&AddHole(root, RopeColor::Red, {float(i), -2, 0}));
            for (int i = 0; i < c.pins; ++i)
                pins.push_back(&AddWallPin(root, RopeColor::Green, {float(i), 1, 0}));
        });
        // This rope belongs to no hole and is never pinned. It can complete the green wall pins
        // without adding to the ropes that must be pinned, which is why the case with two correct
        // pins and no holes is won.
        Rope3D& green = AddLooseRope(level.node(), RopeColor::Green);
        for (int i = 0; i < c.pinnedRopes; ++i) holes[size_t(i)]->Rope->IsPinned = true;
        for (int i = 0; i < c.correctPins; ++i) pins[size_t(i)]->OnRopeTouched(&green);
        EXPECT_EQ(level.IsLevelWon(), c.won);
    }
}

TEST_F(LevelTest, InitFindsAndPreparesThePieces) {
    Level& level = CreateBoard([&](Node& root) {
        AddHole(root, RopeColor::Red, {-1, -3, 0});
        AddHole(root, RopeColor::Blue, {1, -3, 0});
        AddSocket(root, RopeColor::Red, {1, 3, 0});
        AddWallPin(root, RopeColor::Red, {0, 0, 0});
        AddObstacle(root, {2, 1, 0});
    });
    EXPECT_EQ(level.RopeHoles().size(), 2u);
    EXPECT_EQ(level.RopeSockets().size(), 1u);
    EXPECT_EQ(level.WallPins().size(), 1u);
    EXPECT_EQ(level.Obstacles().size(), 1u);
    EXPECT_EQ(level.Map.Get(), level.GetComponent<NavMapComponent>());
    // The list keeps the order in which the holes were added, so index 1 is the blue one; init
    // also renames the node after its colour.
    EXPECT_EQ(level.RopeHoles()[1]->node().name(), "Blue : Rope Hole");
    EXPECT_EQ(level.RopeSockets()[0]->node().name(), "Red : Rope Socket");
    EXPECT_TRUE(level.Obstacles()[0]->IntersectMaterial());
    // The boundary takes the root's direct children (holes, knobs, socket, pin, obstacle).
    auto e = level.Boundary()->Extents();
    // The extremes equal piece positions, with no margin added: x runs from the red hole at -1 to
    // the obstacle at 2, and y from the holes at -3 to the socket at 3.
    EXPECT_FLOAT_EQ(e.LeftExtreme, -1);
    EXPECT_FLOAT_EQ(e.RightExtreme, 2);
    EXPECT_FLOAT_EQ(e.TopExtreme, 3);
    EXPECT_FLOAT_EQ(e.BottomExtreme, -3);
}

// A refusal marks just the pins that are the reason for it. Of the three pins only bluePin blinks,
// since otherBlue is already correct and greenPin has another colour. The same call turns the blue
// rope and the socket's ring red.
TEST_F(LevelTest, SnappingCheckBlinksMissingPinsAndRestoresOnLeaving) {
    RopeHole* hole = nullptr;
    RopeSocket* socket = nullptr;
    WallPin *bluePin = nullptr, *otherBlue = nullptr, *greenPin = nullptr;
    Level& level = CreateBoard([&](Node& root) {
        hole = &AddHole(root, RopeColor::Blue, {-1, -3, 0});
        socket = &AddSocket(root, RopeColor::Blue, {1, 3, 0});
        bluePin = &AddWallPin(root, RopeColor::Blue, {0, 0, 0});
        otherBlue = &AddWallPin(root, RopeColor::Blue, {2, 0, 0});
        greenPin = &AddWallPin(root, RopeColor::Green, {-2, 0, 0});
    });
    Rope3D& rope = *hole->Rope;
    otherBlue->OnRopeTouched(&rope);  // correct already
    const Color blue = ThemeBody(RopeColor::Blue), red = ThemeBody(RopeColor::Red);

    // The knob arrives at the socket: the socket asks with snapped true.
    socket->SetSnap(true, &rope);
    EXPECT_TRUE(bluePin->Blinking());
    EXPECT_FALSE(otherBlue->Blinking());
    EXPECT_FALSE(greenPin->Blinking());
    EXPECT_EQ(TubeColor(rope), red);
    EXPECT_EQ(socket->SnapVisual->VisualRenderers[0]->color.r, RopeSocket::RefuseRed.r);

    // A contact change while still at the socket keeps the blink (socket snapped).
    EXPECT_FALSE(level.CheckForSnappingRopePinConnections(rope, false));
    EXPECT_TRUE(bluePin->Blinking());

    // Leaving the socket stops it and gives the rope its colour back.
    socket->SetSnap(false, &rope);
    EXPECT_FALSE(bluePin->Blinking());
    EXPECT_STREQ(bluePin->ShownMaterial(), "normal");
    EXPECT_EQ(TubeColor(rope), blue);

    // With every blue pin satisfied the check passes.
    bluePin->OnRopeTouched(&rope);
    // greenPin is still untouched, yet the check passes, because only pins of the rope's own
    // colour count.
    EXPECT_TRUE(level.CheckForSnappingRopePinConnections(rope, true));
    EXPECT_EQ(TubeColor(rope), blue);
}

// A rope can be red for two reasons, a missing pin or a crossing. This board has no wall pins, so
// the check passes, but passing must not repaint a rope that still crosses another.
TEST_F(LevelTest, CrossingRopeStaysRedWhenNothingIsMissing) {
    RopeHole *a = nullptr, *b = nullptr;
    Level& level = CreateBoard([&](Node& root) {
        a = &AddHole(root, RopeColor::Blue, {-1, -3, 0});
        b = &AddHole(root, RopeColor::Green, {1, -3, 0});
    });
    a->Rope->OnIntersectWithRope(b->Rope.Get());
    // Shows that the red comes from the crossing and was there before the check ran.
    ASSERT_EQ(TubeColor(*a->Rope), ThemeBody(RopeColor::Red));
    EXPECT_TRUE(level.CheckForSnappingRopePinConnections(*a->Rope, false));
    EXPECT_EQ(TubeColor(*a->Rope), ThemeBody(RopeColor::Red));
}

TEST_F(LevelTest, OnlyTheFirstSocketOfAColourIsRetinted) {
    RopeHole* hole = nullptr;
    RopeSocket *first = nullptr, *second = nullptr;
    Level& level = CreateBoard([&](Node& root) {
        hole = &AddHole(root, RopeColor::Blue, {-1, -3, 0});
        first = &AddSocket(root, RopeColor::Blue, {1, 3, 0});
        second = &AddSocket(root, RopeColor::Blue, {-1, 3, 0});
        AddWallPin(root, RopeColor::Blue, {0, 0, 0});
    });
    // The highlights are switched on directly, because SetSnap on the socket itself would ask the
    // level and tint the ring first. They have to be showing, since a hidden highlight is not
    // retinted at all.
    first->SnapVisual->SetSnap(true);
    second->SnapVisual->SetSnap(true);
    const Color marker{0.1f, 0.2f, 0.3f, 1};
    first->SnapVisual->SetColor(marker);
    second->SnapVisual->SetColor(marker);
    EXPECT_FALSE(level.CheckForSnappingRopePinConnections(*hole->Rope, false));
    EXPECT_EQ(first->SnapVisual->VisualRenderers[0]->color.r, RopeSocket::RefuseRed.r);
    // The marker is still in place, so the refusal never reached the second socket.
    EXPECT_EQ(second->SnapVisual->VisualRenderers[0]->color.r, marker.r);
}

TEST_F(LevelTest, UntouchedPinsOfAColourInOrder) {
    WallPin *a = nullptr, *b = nullptr, *c = nullptr;
    Level& level = CreateBoard([&](Node& root) {
        a = &AddWallPin(root, RopeColor::Red, {0, 0, 0});
        b = &AddWallPin(root, RopeColor::Green, {1, 0, 0});
        c = &AddWallPin(root, RopeColor::Red, {2, 0, 0});
    });
    Rope3D& green = AddLooseRope(level.node(), RopeColor::Green);
    // The vectors compare element by element, so the order matters as well as the contents: a was
    // added before c, and the green pin between them is left out.
    EXPECT_EQ(level.GetAllUntouchedPins(RopeColor::Red), (std::vector<WallPin*>{a, c}));
    a->OnRopeTouched(&green);  // wrongly touched still counts as untouched
    EXPECT_EQ(level.GetAllUntouchedPins(RopeColor::Red), (std::vector<WallPin*>{a, c}));
    b->OnRopeTouched(&green);
    EXPECT_TRUE(level.GetAllUntouchedPins(RopeColor::Green).empty());
}

}  // namespace
