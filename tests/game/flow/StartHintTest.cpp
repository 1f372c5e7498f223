#include "game/flow/StartHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/sim/SimSession.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInk.h"

namespace tanglo {
namespace {

using nlohmann::json;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && a.xMax() > b.x && a.y < b.yMax() && a.yMax() > b.y;
}

// One rope high up, and a row of pins across the screen at `rowY` (none
// when rowY is 0).
json Board(float rowY) {
    json pins = json::array();
    if (rowY != 0)
        for (float x = -2.4f; x <= 2.41f; x += 0.6f)
            pins.push_back({{"color", "Blue"},
                            {"position", {x, rowY}},
                            {"polygon", {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}}}});
    return {
        {"holes", {{{"color", "Red"}, {"position", {-1, 2.5}}}}},
        {"sockets",
         {{{"color", "Red"}, {"position", {1, 3.5}}}, {{"color", "Blue"}, {"position", {1.5, 2}}}}},
        {"wallPins", pins}};
}

class StartHintTest : public ::testing::Test {
protected:
    // Boots at a level that waits for a tap, puts the board in play and
    // lets the hint settle; returns the hint.
    Node& Show(const json& board) {
        sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 5}}}});
        json answer = sim.Handle({{"cmd", "board"}, {"level", board}});
        EXPECT_FALSE(answer.contains("error")) << answer;
        sim.Handle({{"cmd", "frames"}, {"n", 3}});
        Node* hint = GameManager::Instance()->UIManager->TapToStart.Get();
        EXPECT_TRUE(hint && hint->activeInHierarchy());
        return *hint;
    }
    std::vector<Rect> Pieces() {
        Level* level = GameManager::Instance()->LevelManager->CurrentLevel.Get();
        return StartHint::PieceRects(level->node(), *Camera::main());
    }
    static Rect Words(Node& hint) {
        return TextInk::ScreenRect(*hint.Find("Label")->GetComponent<Text>());
    }

    SimSession sim;
};

TEST_F(StartHintTest, StaysHomeOnAnOpenBoardAndStepsOffARowOfPins) {
    Node& hint = Show(Board(0));
    const Vector2 home(0.f, StartHint::HomeHeight);
    EXPECT_EQ(RectTransform::Of(hint)->anchoredPosition(), home);
    const Rect homeWords = Words(hint);

    // Pins right where the words were.
    const float rowY =
        Camera::main()->ScreenToWorldPoint({homeWords.center().x, homeWords.center().y, 0.f}).y;
    Node& moved = Show(Board(rowY));
    EXPECT_NE(RectTransform::Of(moved)->anchoredPosition(), home);
    Node* hand = moved.Find("HandIcon");
    ASSERT_TRUE(hand->activeSelf());
    for (const Rect& piece : Pieces()) {
        EXPECT_FALSE(Overlap(Words(moved), piece));
        EXPECT_FALSE(Overlap(RectTransform::Of(*hand)->screenRect(), piece));
    }
    // The board goes, and so does the reason to move.
    Node& back = Show(Board(0));
    EXPECT_EQ(RectTransform::Of(back)->anchoredPosition(), home);
}

TEST_F(StartHintTest, KeepsTheWordsAloneWhenTheBoardHasNoRoomForTheHand) {
    // Rows of pins 0.9 apart over the whole board: the words
    // fit between two rows, the hand above them does not.
    json board = Board(0);
    for (float y = -4.5f; y <= 4.6f; y += 0.9f)
        for (float x = -2.4f; x <= 2.41f; x += 0.6f)
            board["wallPins"].push_back(
                {{"color", "Blue"},
                 {"position", {x, y}},
                 {"polygon", {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}}}});
    Node& hint = Show(board);
    EXPECT_FALSE(hint.Find("HandIcon")->activeSelf());
    for (const Rect& piece : Pieces()) EXPECT_FALSE(Overlap(Words(hint), piece));
    // On the next board the hand is back.
    EXPECT_TRUE(Show(Board(0)).Find("HandIcon")->activeSelf());
}

TEST_F(StartHintTest, SearchesOnceForABoardWhileTheHandPulses) {
    // The hand beats the whole time the board waits; the spot depends on
    // the board and the screen only, so the search runs again only when
    // one of them changes.
    Node& hint = Show(Board(0));
    Node& moved =
        Show(Board(Camera::main()
                       ->ScreenToWorldPoint({Words(hint).center().x, Words(hint).center().y, 0.f})
                       .y));
    StartHint& place = *moved.GetComponent<StartHint>();
    const Vector2 spot = RectTransform::Of(moved)->anchoredPosition();
    const int searched = place.searches();
    sim.Handle({{"cmd", "seconds"}, {"s", 2.0}});
    EXPECT_EQ(place.searches(), searched);
    EXPECT_EQ(RectTransform::Of(moved)->anchoredPosition(), spot);

    sim.Handle({{"cmd", "screen"}, {"width", 1080}, {"height", 2520}});
    sim.Handle({{"cmd", "frames"}, {"n", 2}});
    EXPECT_GT(place.searches(), searched) << "another screen shape asks again";
}

}  // namespace
}  // namespace tanglo
