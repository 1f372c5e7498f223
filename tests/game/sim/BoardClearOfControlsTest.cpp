// On every screen the game meets, the part of the board any piece may take
// (the play area and a socket's reach past it) lies on screen and clear of
// the top row of controls and the banner, upright and turned, before and
// after the window changes shape under a level in play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/UIManager.h"
#include "game/rope/BoardCameraFit.h"
#include "game/sim/SimSession.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace tanglo {
namespace {

using nlohmann::json;

const json kBoard = json::parse(R"({
  "name": "Clear", "RotatedOffsetY": 0.4,
  "holes": [{"color": "Red", "position": [-1, -3]}],
  "sockets": [{"color": "Red", "position": [1, 3.5]}]
})");

struct ScreenSize {
    int width, height;
};

// The play area plus the reach around the camera rig, in screen pixels: the
// rig stands at the origin upright and at the board's RotatedOffsetY
// turned, which the board's author picks so its turned pieces fall there.
Rect BoardOnScreen(const Camera& cam) {
    Vector2 half = BoardCameraFit::PlayHalfExtents() + Vector2(BoardCameraFit::PieceReach);
    Vector3 rig = cam.node().parent() ? cam.node().parent()->position() : Vector3(0.f);
    Vector3 lo = cam.WorldToScreenPoint({rig.x - half.x, rig.y - half.y, 0});
    Vector3 hi = cam.WorldToScreenPoint({rig.x + half.x, rig.y + half.y, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectClear(SimSession& sim, const char* what) {
    SCOPED_TRACE(what);
    World::SetCurrent(&sim.world());
    UILayout::Rebuild(sim.world());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Rect board = BoardOnScreen(*cam);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    EXPECT_GE(board.x, -0.5f);
    EXPECT_LE(board.xMax(), w + 0.5f);
    EXPECT_GE(board.y, -0.5f);
    EXPECT_LE(board.yMax(), h + 0.5f);

    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->UIManager && gm->UIManager->GameScreen);
    GameScreen& game = *gm->UIManager->GameScreen;
    Node* controls[] = {&game.LevelNoText->node(), &game.Retry->node(), &game.Skip->node(),
                        &game.Hint->node(), &game.HintPrice->node()};
    int shown = 0;
    for (Node* n : controls) {
        if (!n->activeInHierarchy()) continue;
        ++shown;
        Rect r = RectTransform::Of(*n)->screenRect();
        EXPECT_GE(r.y, board.yMax() - 0.5f) << n->name() << " comes down onto the board";
    }
    EXPECT_EQ(shown, 5)
        << "the level label, retry, skip and the hint with its price should all be up";
    auto* ads = sim.world().FindService<AdPresenter>();
    ASSERT_TRUE(ads && ads->banner());
    EXPECT_LE(ads->BannerScreenHeight(), board.y + 0.5f) << "the banner covers the board";
    EXPECT_GT(ads->BannerScreenHeight(), 0.f);
}

TEST(BoardClearOfControlsTest, ThePlayAreaStaysBetweenTheTopRowAndTheBannerOnEveryScreen) {
    const ScreenSize screens[] = {{1080, 1920}, {1080, 2340}, {412, 961},  {400, 1000},
                                  {1536, 2048}, {768, 1024},  {1280, 720}, {390, 844}};
    for (const ScreenSize& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        SimSession sim;
        sim.Handle({{"cmd", "screen"}, {"width", s.width}, {"height", s.height}});
        json ready = json::array({GameManager::BannerPlacement, GameScreen::SkipPlacement});
        ASSERT_FALSE(
            sim.Handle(
                   {{"cmd", "start"}, {"prefs", {{"LevelKey", 12}}}, {"ads", {{"ready", ready}}}})
                .contains("error"));
        for (bool turned : {false, true}) {
            json answer = sim.Handle({{"cmd", "board"}, {"level", kBoard}, {"turned", turned}});
            ASSERT_FALSE(answer.contains("error")) << answer.dump();
            sim.Handle({{"cmd", "frames"}, {"n", 2}});
            ExpectClear(sim, turned ? "turned" : "upright");
        }
    }
}

TEST(BoardClearOfControlsTest, AWindowTurnedUnderALevelRefitsTheBoardNextFrame) {
    SimSession sim;
    json ready = json::array({GameManager::BannerPlacement, GameScreen::SkipPlacement});
    sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 12}}}, {"ads", {{"ready", ready}}}});
    ASSERT_FALSE(sim.Handle({{"cmd", "board"}, {"level", kBoard}}).contains("error"));
    sim.Handle({{"cmd", "frames"}, {"n", 2}});
    ExpectClear(sim, "9:16");
    sim.Handle({{"cmd", "screen"}, {"width", 1080}, {"height", 2520}});
    sim.Handle({{"cmd", "frames"}, {"n", 1}});
    ExpectClear(sim, "turned into 9:21");
    sim.Handle({{"cmd", "screen"}, {"width", 1600}, {"height", 900}});
    sim.Handle({{"cmd", "frames"}, {"n", 1}});
    ExpectClear(sim, "turned into a landscape window");
}

}  // namespace
}  // namespace tanglo
