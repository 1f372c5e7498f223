/*
 * Drives the game manager through creating, starting, winning and retrying levels, and through
 * rewards, ads and the hooks that connect it to the board. A test usually loads simple boards,
 * picks a level index, calls CreateLevel and then StartLevel, because later levels wait to be
 * started, and then reports an event and reads the state. The game state is static while the index
 * and gems go through the player prefs, so both are checked after each report. The ad tests add a
 * scripted ad service and read what was sent from the shared event list, which is emptied by each
 * read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ads/AdHooks.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameScene.h"
#include "game/flow/GameScreen.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/rope/BoardHooks.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;

namespace {

class GameManagerTest : public LevelFixture {
protected:
    // Boards with one red hole and its socket, and a red wall pin when asked.
    void Boards(int n, bool withPin = false) {
        std::vector<LevelTemplate> ts;
        // With a wall pin on the board, pinning the rope alone does not win: the pin also has to
        // be touched by a rope.
        for (int i = 0; i < n; ++i)
            ts.push_back(BoardTemplate("T" + std::to_string(i), [this, withPin](Node& root) {
                AddHole(root, RopeColor::Red, {-1, -3, 0});
                AddSocket(root, RopeColor::Red, {1, 3, 0});
                if (withPin) AddWallPin(root, RopeColor::Red, {3, 0, 0});
            }));
        levels->SetLevels(std::move(ts));
    }
    // Needs a level, so CreateLevel must have run first.
    Level& Current() { return *levels->CurrentLevel; }
    // Sets the flags directly and raises no pin event, so the test has to call OnRopePin itself to
    // get a win check.
    void PinEverything() {
        for (auto& h : Current().RopeHoles()) h->Rope->IsPinned = true;
    }
};

TEST_F(GameManagerTest, FirstManagerWinsAndTheFrameRateIsSixty) {
    EXPECT_EQ(GameManager::Instance(), gm);
    // Lowered first, so the 60 found below can only have been set while the second manager was
    // added, even though that manager was refused.
    world.targetFrameRate = 30;
    Node& second = world.CreateNode("SecondBoot");
    second.AddComponent<GameManager>();
    // A refused manager takes its whole node with it, not just the component.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(world.targetFrameRate, 60);
    EXPECT_EQ(gm->Economy().VideoWatchGemPrize, 250);
    EXPECT_EQ(gm->Economy().LegendaryUnlockCost, 2000);
}

TEST_F(GameManagerTest, InstanceClearsWithItsNode) {
    // The instance is cleared by the destruction itself, with no frame in between, so a new
    // manager can take the place right away.
    world.Destroy(&gm->node());
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto& next = world.CreateNode("Boot").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &next);
}

// The board and the ad layer reach the live manager only: a refused second
// one leaves the wiring alone, a destroyed one takes it away, the next one
// brings it back.
TEST_F(GameManagerTest, BoardAndAdHooksFollowTheLiveManager) {
    // Gives whether the board is wired and which manager the ad layer finds. Exactly one listener
    // is asked for on each event: 0 means not connected, 2 would handle each pin or touch twice.
    auto reached = [this] {
        BoardHooks* board = FindBoardHooks(world);
        bool boardWired = board && board->DragController &&
                          board->RopePinned.listenerCount() == 1 &&
                          board->BoardTouchBegan.listenerCount() == 1;
        return std::pair(boardWired, FindGameHooks(world));
    };
    EXPECT_EQ(reached(), std::pair(true, static_cast<ICorvelGameHooks*>(gm)));

    world.CreateNode("SecondBoot").AddComponent<GameManager>();
    EXPECT_EQ(reached(), std::pair(true, static_cast<ICorvelGameHooks*>(gm)));

    world.Destroy(&gm->node());
    EXPECT_EQ(reached(), std::pair(false, static_cast<ICorvelGameHooks*>(nullptr)));
    // The board hooks outlive the manager, so everything it had put into them must be empty again.
    BoardHooks& board = *FindBoardHooks(world);
    EXPECT_FALSE(board.Theme || board.ThemeBodyColor || board.CurrentLevel ||
                 board.GameIsPlaying || board.CurrentLevelIndex || board.SkinIsDefault ||
                 board.DressKnob);

    auto& next = world.CreateNode("Boot").AddComponent<GameManager>();
    EXPECT_EQ(reached(), std::pair(true, static_cast<ICorvelGameHooks*>(&next)));
}

// A touch on the board hides the hint and starts a waiting level; the
// knob raises it, the manager answers.
TEST_F(GameManagerTest, BoardTouchStartsAWaitingLevelOnce) {
    Boards(1);
    gm->CreateLevel();
    // Level 0 starts itself on creation, so the waiting state has to be put back by hand before
    // the touch.
    GameManager::GameState = State::WaitingToStart;
    FindBoardHooks(world)->BoardTouchBegan.Invoke();
    EXPECT_EQ(GameManager::GameState, State::Playing);
    GameManager::GameState = State::Won;
    // In any other state the touch must leave the state alone, or a tap after the win would set
    // the finished level playing again.
    FindBoardHooks(world)->BoardTouchBegan.Invoke();
    EXPECT_EQ(GameManager::GameState, State::Won) << "only a waiting level is started";
}

TEST_F(GameManagerTest, FirstTwoLevelsStartAtOnceLaterOnesWait) {
    Boards(3);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        players->SetCurrentLevel(index);
        gm->CreateLevel();
        ASSERT_TRUE(levels->CurrentLevel);
        EXPECT_EQ(GameManager::GameState, index < 2 ? State::Playing : State::WaitingToStart);
    }
    // The loop ended with index 2, which is still waiting, so this is an explicit start.
    gm->StartLevel();
    EXPECT_EQ(GameManager::GameState, State::Playing);
}

TEST_F(GameManagerTest, SceneLoadedBuildsTheFirstBoardWithTheGroundColour) {
    Boards(15);
    // The board's name uses the index counted from 0, so index 12 gives Level_12, and the ground
    // takes the second background colour.
    players->SetCurrentLevel(12);
    gm->ThemeManager = nullptr;  // found in the scene
    gm->OnGameSceneLoaded();
    EXPECT_EQ(gm->ThemeManager.Get(), theme);
    ASSERT_TRUE(levels->CurrentLevel);
    EXPECT_EQ(levels->LevelHolder()->name(), "Level_12");
    EXPECT_EQ(ground->sharedMaterial()->color(), ThemeManager::BackgroundColors[1]);
    EXPECT_EQ(GameManager::GameState, State::WaitingToStart);
}

TEST_F(GameManagerTest, WinAdvancesOnceAndOnlyWhilePlaying) {
    Boards(5);
    // Index 2 is the first level that waits to be started, which lets the test report a win too
    // early.
    players->SetCurrentLevel(2);
    gm->CreateLevel();
    gm->OnLevelWin();  // still waiting to start
    EXPECT_EQ(players->CurrentLevel(), 2);
    gm->StartLevel();
    gm->OnLevelWin();
    // Skipping goes the same way as winning. If the state were not checked, this call would move
    // the index on to 4.
    gm->SkipLevel();  // a second report finds the state Won
    EXPECT_EQ(GameManager::GameState, State::Won);
    EXPECT_EQ(players->CurrentLevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelKey"), 3);
    // The stats name counts from 1 and adds the offset: index 3 gives L_4, and with -1 it gives
    // L_3.
    EXPECT_EQ(gm->GetStatsLevel(0), "L_4");
    EXPECT_EQ(gm->GetStatsLevel(-1), "L_3");  // the level just won
}

TEST_F(GameManagerTest, WinAtTheLastIndexStaysThere) {
    Boards(12);
    players->SetCurrentLevel(9999);
    gm->CreateLevel();
    gm->StartLevel();
    // The index is far past the twelve boards and at its upper end, so the win must not move it to
    // 10000.
    gm->OnLevelWin();
    EXPECT_EQ(players->CurrentLevel(), 9999);
}

TEST_F(GameManagerTest, PinSchedulesTheWinCheckAfterFifteenHundredths) {
    Boards(5);
    players->SetCurrentLevel(3);
    gm->CreateLevel();
    gm->StartLevel();
    PinEverything();
    gm->OnRopePin();
    // The check is due at 0.15 s. The two steps end at 0.13 s and 0.17 s, one on each side of it.
    world.StepSeconds(0.13);
    EXPECT_EQ(GameManager::GameState, State::Playing);
    world.StepSeconds(0.04);
    EXPECT_EQ(GameManager::GameState, State::Won);
    EXPECT_EQ(players->CurrentLevel(), 4);
}

TEST_F(GameManagerTest, WinCheckJudgesTheBoardWhenItFires) {
    Boards(5, true);
    players->SetCurrentLevel(3);
    gm->CreateLevel();
    gm->StartLevel();
    PinEverything();
    gm->OnRopePin();  // the red pin is untouched
    // Twice the delay, so the check has fired and found the board unsolved.
    world.StepSeconds(0.3);
    EXPECT_EQ(GameManager::GameState, State::Playing);

    // A new report schedules a new check. The pin is touched after that report, so the win shows
    // that the board is read when the check fires, not when it is scheduled.
    gm->OnRopePin();
    Rope3D& rope = *Current().RopeHoles()[0]->Rope;
    Current().WallPins()[0]->OnRopeTouched(&rope);  // satisfied before the check fires
    world.StepSeconds(0.3);
    EXPECT_EQ(GameManager::GameState, State::Won);
}

TEST_F(GameManagerTest, RetryBuildsTheSameLevelAgain) {
    Boards(5);
    players->SetCurrentLevel(3);
    gm->CreateLevel();
    gm->StartLevel();
    // Turns false when the old level is destroyed, which tells a rebuilt board from one that was
    // kept.
    Ref<Level> before = levels->CurrentLevel;
    gm->OnLevelRetry();
    EXPECT_FALSE(before);
    EXPECT_TRUE(levels->CurrentLevel);
    EXPECT_EQ(GameManager::GameState, State::WaitingToStart);
    EXPECT_EQ(players->CurrentLevel(), 3);
    gm->OnCreateLevel();  // no interstitial service: the level is made at once
    EXPECT_EQ(levels->LevelHolder()->name(), "Level_3");
}

TEST_F(GameManagerTest, RateRuleAfterTheFourthWin) {
    struct Row {
        // The index after the win has moved it on, so 4 stands for the fourth win (indices 0 to
        // 3).
        int advancedIndex;
        int ratedOnce;
        bool asks;
    };
    // Indices 4, 25 and 100 ask and 5 does not. A stored 1 stops the question, while -1 and 0 both
    // count as not rated yet.
    for (Row r : {Row{4, -1, true}, Row{5, -1, false}, Row{25, -1, true}, Row{100, -1, true},
                  Row{4, 1, false}, Row{4, 0, true}}) {
        SCOPED_TRACE(r.advancedIndex);
        PlayerPrefs::SetInt("RatedOnce", r.ratedOnce);
        players->SetCurrentLevel(r.advancedIndex);
        EXPECT_EQ(gm->CheckForRatePopup(), r.asks);
    }
    gm->OnRatedOnce();
    EXPECT_EQ(PlayerPrefs::GetInt("RatedOnce"), 1);
}

TEST_F(GameManagerTest, RewardedVideosPayOut) {
    Boards(5);
    players->SetCurrentLevel(2);
    gm->CreateLevel();
    gm->StartLevel();
    PlayerPrefs::SetInt("GemKey", 40);
    // These values, including 99 and -1, must change neither gems, state nor level. The cast lets
    // the test pass numbers that arrive from outside as plain integers.
    for (int t : {0, 5, 99, -1}) {
        SCOPED_TRACE(t);
        gm->OnRewardedFinished(static_cast<RewardType>(t));
        EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 40);
        EXPECT_EQ(GameManager::GameState, State::Playing);
        EXPECT_EQ(players->CurrentLevel(), 2);
    }
    gm->OnRewardedFinished(RewardType::Gem);
    // 40 gems plus the video prize of 250.
    EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 290);
    EXPECT_EQ(GameManager::GameState, State::Playing);
    // A skip reward counts as a win: the state becomes Won and the index goes from 2 to 3.
    gm->OnRewardedFinished(RewardType::Skip);
    EXPECT_EQ(GameManager::GameState, State::Won);
    EXPECT_EQ(players->CurrentLevel(), 3);
}

// An ad service that can be told to show interstitials and offer videos.
struct ScriptedAds : Component, IVideoAds {
    // Answers the manager gets. A true interstitial means an ad is on screen and the next level
    // must wait for its report; a false rewarded means the video could not be shown.
    bool interstitial = false, offer = false, rewarded = false;
    int gamesEnded = 0, interstitialsAsked = 0;
    void InitAds() override {}
    // Counts wins only; a lost game adds nothing.
    void GameEnded(bool won) override { gamesEnded += won ? 1 : 0; }
    void LevelStarted() override {}
    void LoadInterstitial(const std::string&) override {}
    bool ShowInterstitial() override {
        ++interstitialsAsked;
        return interstitial;
    }
    bool ShouldOfferRewardedVideo(RewardType) override { return offer; }
    bool ShouldOfferRewardedVideo(const std::string&) override { return offer; }
    bool ShowRewarded(RewardType) override { return rewarded; }
    void LoadRewardedVideo(const std::string&) override {}
    // This name turns up in the id of the not-ready report.
    std::string GetNameOfType(RewardType) override { return "skip_video"; }
    RewardType GetTypeOfAdId(const std::string&) override { return RewardType::Skip; }
    void ChangeBannerStatus(bool) override {}
};

class GameManagerAdsTest : public GameManagerTest {
protected:
    GameManagerAdsTest() {
        ads = &gm->node().AddComponent<ScriptedAds>();
        gm->Ads = ads;
        // Throws away what the setup has sent, so the first read holds the test's own events.
        Sdks::Events().Drain();
    }
    ~GameManagerAdsTest() override { Sdks::Reset(); }
    // Drains the whole list and returns the matches, so events of other kinds are lost with the
    // same call. A test that needs two kinds from one stretch cannot get them with two calls.
    std::vector<nlohmann::json> Sent(const std::string& sdk, const std::string& type) {
        std::vector<nlohmann::json> out;
        for (auto& e : Sdks::Events().Drain())
            if (e.value("sdk", "") == sdk && e.value("type", "") == type) out.push_back(e);
        return out;
    }
    ScriptedAds* ads = nullptr;
};

TEST_F(GameManagerAdsTest, AnInterstitialHoldsTheNextLevelBackUntilItReports) {
    Boards(5);
    players->SetCurrentLevel(3);
    gm->CreateLevel();
    gm->StartLevel();
    Ref<Level> before = levels->CurrentLevel;
    ads->interstitial = true;
    // Retry asks for an interstitial before it rebuilds. As the service says one is showing, the
    // level change stays pending until the finished report below.
    gm->OnLevelRetry();
    EXPECT_TRUE(before) << "the old board stays while the ad is up";
    EXPECT_EQ(ads->interstitialsAsked, 1);
    gm->OnInterstitialFinished();
    EXPECT_FALSE(before);
    EXPECT_EQ(GameManager::GameState, State::WaitingToStart);
    auto progress = Sent("analytics", "progression");
    // One start and one fail. The rebuilt level is still waiting and has not reported a start of
    // its own.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0]["status"], "start");
    EXPECT_EQ(progress[1]["status"], "fail") << "the retry reported as failed";

    ads->interstitial = false;
    gm->StartLevel();
    gm->OnLevelWin();
    EXPECT_EQ(ads->gamesEnded, 1);
    // Taken anew, since the earlier Ref went false with the first board.
    before = levels->CurrentLevel;
    gm->OnCreateLevel();
    EXPECT_FALSE(before);
}

TEST_F(GameManagerAdsTest, BannerOpensAtSceneLoadFromTheFifthLevel) {
    Boards(6);
    // Indices 3 and 4 are the fourth and fifth levels. Each read empties the list, so the second
    // round does not count events of the first.
    for (int index : {3, 4}) {
        SCOPED_TRACE(index);
        players->SetCurrentLevel(index);
        gm->OnGameSceneLoaded();
        auto opened = Sent("publisher", "open");
        ASSERT_EQ(opened.size(), index > 3 ? 1u : 0u);
        if (!opened.empty()) {
            EXPECT_EQ(opened[0]["placement"], "banner");
        }
    }
}

TEST_F(GameManagerAdsTest, RewardedButtonsFollowTheAdService) {
    Boards(5);
    gm->RefreshRewardedAdButtons();  // no screens yet: nothing to do
    UIManager& ui = GameScene::BuildUI(world);
    gm->UIManager = &ui;
    Node& skip = ui.GameScreen->Skip->node();
    struct Row {
        int index;
        bool offer, shown;
    };
    // The first two levels never show the button, even with a video on offer. From index 2 on it
    // follows the offer.
    for (Row r : {Row{0, true, false}, Row{1, true, false}, Row{2, true, true},
                  Row{2, false, false}, Row{7, true, true}}) {
        players->SetCurrentLevel(r.index);
        ads->offer = r.offer;
        gm->OnRewardedReady("level_fail_mfzs");
        EXPECT_EQ(skip.activeSelf(), r.shown) << r.index << " " << r.offer;
        // Puts the button into the wrong state, so the expired report has to set it again and
        // cannot pass by doing nothing.
        skip.SetActive(!r.shown);
        gm->OnRewardedExpired(RewardType::Skip);
        EXPECT_EQ(skip.activeSelf(), r.shown);
    }
}

TEST_F(GameManagerAdsTest, ShowRewardedReportsAVideoThatIsNotReady) {
    // Analytics keeps its launch state outside the world, so it would carry over from earlier
    // tests.
    Analytics::ResetLaunchState();
    world.StepSeconds(2.5);  // past the not-ready report's cooldown
    ads->rewarded = true;
    EXPECT_TRUE(gm->ShowRewarded(RewardType::Skip));
    // A video that was shown must not send the not-ready report.
    EXPECT_TRUE(Sent("analytics", "custom").empty());
    ads->rewarded = false;
    EXPECT_FALSE(gm->ShowRewarded(RewardType::Skip));
    auto sent = Sent("analytics", "custom");
    ASSERT_EQ(sent.size(), 1u);
    // The middle part is the name the ad service gave for the reward type.
    EXPECT_EQ(sent[0]["id"], "rewarded_not_ready:skip_video:0");
}

TEST_F(GameManagerAdsTest, GemRewardShowsOnTheStartScreenCounter) {
    UIManager& ui = GameScene::BuildUI(world);
    gm->UIManager = &ui;
    PlayerPrefs::SetInt("GemKey", 10);
    // 10 gems plus 250 make 260, and the counter must follow without the screen being opened
    // again.
    gm->OnRewardedFinished(RewardType::Gem);
    EXPECT_EQ(ui.StartScreen->GemCountText->text(), "260");
}

TEST_F(GameManagerAdsTest, TheUnusedAdsLoadingHookSaysItIsNotThere) {
    EXPECT_THROW(gm->OnAdsLoadingFinished(), std::logic_error);
    EXPECT_FALSE(gm->IsDebug());
    // Asked through the interface the ad layer uses, the level is the plain index from 0, not the
    // stats number counted from 1.
    ICorvelGameHooks& hooks = *gm;
    players->SetCurrentLevel(6);
    EXPECT_EQ(hooks.GetCurrentLevel(), 6);
}

}  // namespace
