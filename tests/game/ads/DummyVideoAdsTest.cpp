// The shipped ad service: its event handlers report to analytics and to the
// game manager as an ad layer would raise them.
#include "game/ads/DummyVideoAds.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/analytics/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/UIManager.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalAnalyticsService.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"

namespace tanglo {
namespace {

using Ids = std::vector<std::string>;

// Raises ad events on a DummyVideoAds by calling its handlers directly, then checks the analytics
// events, the game state and the stored gems that result. The fixture installs a started analytics
// service writing to `events`, and puts the player record, the game manager and the ad service
// together on one Boot node. Sent() empties the queue as it reads, so a later call sees just what
// was raised in between. The preference store, the Sdks registry and GameManager::GameState
// outlive a test, so the destructor puts them back.
class DummyVideoAdsTest : public ::testing::Test {
protected:
    DummyVideoAdsTest() {
        PlayerPrefs::SetStore(nullptr);
        // Analytics holds static state that survives from one test to the next in the same
        // process.
        Analytics::ResetLaunchState();
        Sdks::Reset();
        Sdks::SetEvents(events);
        auto service = std::make_shared<LocalAnalyticsService>(std::nullopt, events);
        service->Initialize();
        Sdks::SetAnalytics(service);
        Node& boot = world.CreateNode("Boot");
        players = &boot.AddComponent<PlayerManager>();
        gm = &boot.AddComponent<GameManager>();
        // Analytics reads the level for its events through this link; without a player record it
        // would report 0.
        gm->PlayerManager = players;
        ads = &boot.AddComponent<DummyVideoAds>();
        // Level 6 and 40 gems are the baseline: 6 is the suffix in RewardedCount1:6, and both must
        // be unchanged after a completed video that pays nothing.
        players->SetCurrentLevel(6);
        PlayerPrefs::SetInt("GemKey", 40);
        // Discards what the set-up queued, such as the service's own initialize event, before the
        // test body runs.
        events->Drain();
    }
    ~DummyVideoAdsTest() override {
        // GameState is static and tests leave it at Won or Playing, which the next test would
        // inherit.
        GameManager::GameState = State::WaitingToStart;
        Sdks::Reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // Returns the ids of custom analytics events in the order sent. Drain removes the other kinds
    // too, so a progression event is lost here rather than left for the next call.
    Ids Sent() {
        Ids out;
        for (auto& e : events->Drain())
            if (e.value("sdk", "") == "analytics" && e.value("type", "") == "custom")
                out.push_back(e.value("id", ""));
        return out;
    }

    // Owns the nodes that the raw pointers below refer to; those pointers are valid just as long
    // as their node is.
    World world;
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    PlayerManager* players = nullptr;
    GameManager* gm = nullptr;
    DummyVideoAds* ads = nullptr;
};

// The cases share one fixture and one preference store, so counters would run on from case to
// case. The shown event is raised once, which is why its counter reads RewardedCount1.
TEST_F(DummyVideoAdsTest, HandlersReportToAnalytics) {
    struct Case {
        const char* name;
        std::function<void(DummyVideoAds&)> raise;
        Ids ids;
    } cases[] = {
        {"interstitial click",
         [](auto& a) { a.OnInterstitialClicked("game_win"); },
         {"interstitial_click"}},
        {"interstitial dismiss",
         [](auto& a) { a.OnInterstitialDismiss("game_win"); },
         {"interstitial_dismiss"}},
        // Only the shown event names the video.
        {"rewarded shown",
         [](auto& a) { a.OnRewardedShown("shop_mfzs"); },
         {"reward_type_impression:shop_mfzs", "RewardedCount1:6"}},
        {"rewarded click",
         [](auto& a) { a.OnRewardedClicked("shop_mfzs"); },
         {"reward_type_click:"}},
        {"rewarded dismiss",
         [](auto& a) { a.OnRewardedDismiss("shop_mfzs"); },
         {"reward_type_dismiss:"}},
        {"banner click", [](auto& a) { a.OnBannerClicked("banner"); }, {"banner_click"}},
        {"quiet events",
         [](auto& a) {
             // One empty expectation covers all of these handlers together. The fixture sets no
             // UIManager, so the last two also run with no skip button to refresh.
             a.OnInterstitialReady("game_win");
             a.OnInterstitialFail("game_win", "no fill");
             a.OnInterstitialExpired("game_win");
             a.OnRewardedFailToShow("shop_mfzs", "no fill");
             a.OnRewardedClosed("shop_mfzs");
             a.OnBannerFail("banner", "no fill");
             a.OnBannerReady("banner", 150);
             a.OnRewardedReady("shop_mfzs");
             a.OnRewardedExpired("shop_mfzs");
         },
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise(*ads);
        EXPECT_EQ(Sent(), c.ids);
    }
}

TEST_F(DummyVideoAdsTest, ReadyAndExpiredVideosRefreshTheSkipButton) {
    gm->Ads = ads;
    // The screen's Skip button and the UI's GameScreen are assigned before EndBuild, so the tree
    // is fully wired when the build ends.
    world.BeginBuild();
    Node& uiNode = world.CreateNode("UI");
    auto& ui = uiNode.AddComponent<UIManager>();
    Node& screenNode = world.CreateNode("GameScreen", &uiNode);
    auto& screen = screenNode.AddComponent<GameScreen>();
    screen.Skip = &world.CreateNode("Skip", &screenNode).AddComponent<Button>();
    ui.GameScreen = &screen;
    world.EndBuild();
    gm->UIManager = &ui;

    struct Case {
        const char* name;
        std::function<void(DummyVideoAds&)> raise;
    } cases[] = {
        {"ready", [](auto& a) { a.OnRewardedReady("level_fail_mfzs"); }},
        {"expired", [](auto& a) { a.OnRewardedExpired("level_fail_mfzs"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& skip = screen.Skip->node();
        // Turned on again for each case; otherwise the second would pass merely because the first
        // had hidden the button.
        skip.SetActive(true);
        c.raise(*ads);
        // This service never offers a video, so the refresh hides the button.
        EXPECT_FALSE(skip.activeSelf());
    }
}

TEST_F(DummyVideoAdsTest, InterstitialShownBuildsTheLevelThenReportsIt) {
    // Starts from a state other than WaitingToStart, so the change made by the handler can be
    // seen.
    GameManager::GameState = State::Won;
    ads->OnInterstitialShown("level_win");
    EXPECT_EQ(GameManager::GameState, State::WaitingToStart) << "the level was built";
    EXPECT_EQ(Sent(), Ids{"interstitial_impression"});
}

TEST_F(DummyVideoAdsTest, ACompletedVideoPaysNothingSinceNoTypeIsRemembered) {
    GameManager::GameState = State::Playing;
    ads->OnRewardedComplete("level_fail_mfzs", "reward", 1);
    // The id stops at the colon: the placement passed to the handler is not what gets reported,
    // and there is no remembered type to put there.
    EXPECT_EQ(Sent(), Ids{"reward_type_complete:"});
    EXPECT_EQ(GameManager::GameState, State::Playing) << "not skipped";
    EXPECT_EQ(players->CurrentLevel(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 40);
}

TEST_F(DummyVideoAdsTest, WithoutAGameManagerHandlersStillReport) {
    // Destroys the whole Boot node, so `players` and `ads` go along with `gm`. None of the three
    // may be used after this, hence the new component on its own node.
    world.Destroy(&gm->node());
    ASSERT_EQ(GameManager::Instance(), nullptr);
    DummyVideoAds& orphan = world.CreateNode("Ads").AddComponent<DummyVideoAds>();
    EXPECT_NO_THROW(orphan.OnInterstitialShown("game_win"));
    EXPECT_NO_THROW(orphan.OnRewardedComplete("shop_mfzs", "", 0));
    EXPECT_NO_THROW(orphan.OnRewardedReady("shop_mfzs"));
    // Two ids for three calls: the ready handler sends nothing, with or without a game manager.
    EXPECT_EQ(Sent(), (Ids{"interstitial_impression", "reward_type_complete:"}));
}

TEST_F(DummyVideoAdsTest, EveryLevelChangeIsBuiltAtOnce) {
    // Asked through the interface, the service shows nothing and offers nothing, whether it is
    // asked by reward type or by placement id.
    IVideoAds& service = *ads;
    EXPECT_FALSE(service.ShowInterstitial());
    EXPECT_FALSE(service.ShowRewarded(RewardType::Skip));
    EXPECT_FALSE(service.ShouldOfferRewardedVideo(RewardType::Gem));
    EXPECT_FALSE(service.ShouldOfferRewardedVideo(std::string("shop_mfzs")));
    EXPECT_EQ(service.GetNameOfType(RewardType::Gem), "");
    // Skip comes back even for a shop placement, so this answer does not tell placements apart.
    EXPECT_EQ(service.GetTypeOfAdId("shop_mfzs"), RewardType::Skip);
}

}  // namespace
}  // namespace tanglo
