// The simulated ads of the local publisher SDK: readiness by setting, the
// full-screen overlay and its close button through the UI, the rewarded
// answer, unattended endings, the banner strip and native cards.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PublisherFixture.h"
#include "platform/core/DebugCapture.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo::sdktest {
namespace {

// Opens the local publisher SDK's simulated ads in a World, steps it frame by frame, and reads the
// result from the completion answers, the UI nodes, the presenter and the event list. Sixty frames
// make a second, so the fixture's 3 s interstitial lasts 180 frames and its 5 s rewarded video
// 300. Full-screen ads use the AdOverlay nodes, one ad at a time, and answer when they end. The
// banner and the native cards live under AdSlots and can be up beside a full-screen ad.
class PublisherAdsTest : public PublisherFixture {};

TEST_F(PublisherAdsTest, ReadinessFollowsTheReadySettingAndTheAdsSwitch) {
    struct Case {
        const char* name;
        bool adsEnabled;
        std::vector<std::string> ready;  // empty = "all"
        std::vector<std::pair<std::string, bool>> expect;
    };
    const Case cases[] = {
        {"all ready",
         true,
         {},
         {{"banner", true},
          {"game_win", true},
          {"double_mfzs", true},
          {"load_msg", true},
          {"no_such_ad", false}}},
        {"listed only",
         true,
         {"banner", "double_mfzs"},
         {{"banner", true}, {"game_win", false}, {"double_mfzs", true}, {"load_msg", false}}},
        {"ads off",
         false,
         {},
         {{"banner", false}, {"game_win", false}, {"double_mfzs", false}, {"load_msg", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublisherSettings s = TestPublisherSettings();
        s.adsEnabled = c.adsEnabled;
        if (!c.ready.empty()) {
            // With allReady off only the listed placements count: game_win is configured but
            // unlisted, so it is not ready. The reverse holds in the first case, where no_such_ad
            // stays unready because it is not configured at all.
            s.allReady = false;
            s.readyPlacements = {c.ready.begin(), c.ready.end()};
        }
        // Rebuilds the SDK in the same world, so each case runs under its own settings.
        Make(s);
        for (auto& [placement, ready] : c.expect)
            EXPECT_EQ(sdk->IsPlacementReady(placement), ready) << placement;
    }
}

TEST_F(PublisherAdsTest, InterstitialCanBeClosedOnlyOnceItsCountdownRanOut) {
    // The game may stop its clock while an ad is up; the countdown does not.
    world.time().timeScale = 0;
    std::vector<bool> answers;
    sdk->OpenPlacement("game_win", Into(answers));
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(NodeText("AdOverlay/Title"), "Advertisement");
    EXPECT_EQ(NodeText("AdOverlay/Countdown"), "3");
    // Click answers with an empty string when the click went through, so any other text means the
    // button refused it.
    EXPECT_NE(ui->Click("AdOverlay/Close"), "");

    // 179 frames are about 2.98 s of the 3 s. The sliver that is left still shows as 1, since the
    // countdown rounds up.
    world.StepFrames(179);
    EXPECT_EQ(NodeText("AdOverlay/Countdown"), "1");
    EXPECT_NE(ui->Click("AdOverlay/Close"), "") << "close button before the countdown ended";
    // Closing through the presenter obeys the same countdown as the button.
    EXPECT_FALSE(presenter().CloseFullScreen());
    EXPECT_TRUE(answers.empty());

    // Frame 180 completes the 3 s, and from here the button works.
    world.StepFrame();
    EXPECT_EQ(ui->Click("AdOverlay/Close"), "");
    // An interstitial closed after its countdown answers true.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(OverlayShown());
    world.StepFrames(5);
    EXPECT_EQ(answers.size(), 1u) << "the callback runs once";
}

TEST_F(PublisherAdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        int framesBeforeClose;
        bool finished;
    };
    // 5 s at 60 frames a second.
    for (Case c :
         {Case{0, false}, Case{1, false}, Case{299, false}, Case{300, true}, Case{400, true}}) {
        SCOPED_TRACE(c.framesBeforeClose);
        std::vector<bool> answers;
        sdk->OpenPlacement("double_mfzs", Into(answers));
        // 299 frames are just under 5 s and pay nothing, 300 are enough. At 400 the overlay is
        // still up, so with these settings a video that has run out waits for the player to close
        // it.
        world.StepFrames(c.framesBeforeClose);
        ASSERT_TRUE(OverlayShown());
        EXPECT_EQ(ui->Click("AdOverlay/Close"), "") << "a rewarded video can always be closed";
        EXPECT_EQ(answers, std::vector<bool>{c.finished});
        EXPECT_FALSE(OverlayShown());
    }
    // The list holds the events of all five rounds. The last one belongs to the 400-frame round,
    // hence finished is true.
    auto drained = events->Drain();
    ASSERT_FALSE(drained.empty());
    EXPECT_EQ(drained.back()["type"], "adClosed");
    EXPECT_EQ(drained.back()["finished"], true);
    EXPECT_EQ(drained.back()["placement"], "double_mfzs");
}

TEST_F(PublisherAdsTest, UnattendedRunsEndFullScreenAdsAsTheSettingSays) {
    struct Case {
        RewardedFinish finish;
        const char* placement;
        int closesAfterFrames;  // -1: stays up
        bool finished;
    };
    // Watched lets a rewarded video run its 5 s and answers true, while Closed ends it after a
    // single frame with false. An interstitial ends after its 3 s with true under either setting.
    // Manual ends neither kind by itself.
    const Case cases[] = {
        {RewardedFinish::Watched, "double_mfzs", 300, true},
        {RewardedFinish::Closed, "double_mfzs", 1, false},
        {RewardedFinish::Watched, "game_win", 180, true},
        {RewardedFinish::Closed, "game_win", 180, true},
        {RewardedFinish::Manual, "double_mfzs", -1, false},
        {RewardedFinish::Manual, "game_win", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RewardedFinishName(c.finish)) + " " + c.placement);
        PublisherSettings s = TestPublisherSettings();
        s.rewardedFinish = c.finish;
        // Changes the settings of the running SDK, where other tests build a new one with Make.
        sdk->SetSettings(s);
        std::vector<bool> answers;
        sdk->OpenPlacement(c.placement, Into(answers));
        if (c.closesAfterFrames < 0) {
            // Well past both durations, 180 and 300 frames, so an ad that meant to end by itself
            // would have done so.
            world.StepFrames(1000);
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(OverlayShown());
            // Takes the ad down by hand. Left up, it would have the next case's ad refused, since
            // only one full-screen ad can be shown.
            presenter().Hide(c.placement);
            continue;
        }
        // Stops one frame short of the expected end, so the single step below pins the exact
        // frame.
        world.StepFrames(c.closesAfterFrames - 1);
        EXPECT_TRUE(answers.empty()) << "closed too early";
        world.StepFrame();
        EXPECT_EQ(answers, std::vector<bool>{c.finished});
        EXPECT_FALSE(OverlayShown());
    }
}

TEST_F(PublisherAdsTest, AdsOffOrNotReadyShowsNothingAndAnswersFalseAtOnce) {
    PublisherSettings off = TestPublisherSettings();
    off.adsEnabled = false;
    PublisherSettings noneReady = TestPublisherSettings();
    noneReady.allReady = false;
    for (const PublisherSettings& s : {off, noneReady}) {
        Make(s);
        std::vector<bool> answers;
        sdk->OpenPlacement("double_mfzs", Into(answers));
        sdk->OpenPlacement("game_win", Into(answers));
        sdk->OpenPlacement("banner", Into(answers));
        // Checked before any frame is stepped: the three refusals were answered inside
        // OpenPlacement itself.
        EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
        world.StepFrames(3);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(presenter().fullScreen(), nullptr);
        EXPECT_FALSE(presenter().banner());
        // The node may not exist at all or may exist switched off; both count as no banner.
        Node* banner = world.FindNode("AdSlots/Banner");
        EXPECT_TRUE(!banner || !banner->activeInHierarchy());
    }
    // Both rounds write to the same event list, so the last entry is the banner refused in the
    // round where nothing was ready.
    auto drained = events->Drain();
    ASSERT_FALSE(drained.empty());
    EXPECT_EQ(drained.back()["shown"], false);
    EXPECT_EQ(drained.back()["reason"], "not ready");
}

TEST_F(PublisherAdsTest, UnknownPlacementIsRefusedWithAWarning) {
    DebugCapture log;
    std::vector<bool> answers;
    sdk->OpenPlacement("typo_mfzs", Into(answers));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "typo_mfzs"));
    EXPECT_FALSE(OverlayShown());
}

TEST_F(PublisherAdsTest, SecondFullScreenAdWaitsItsTurnButTheCallbackMayOpenTheNext) {
    DebugCapture log;
    std::vector<bool> first, second, third;
    // The callback opens another ad from inside the closing of this one. That works only if the
    // full-screen place is free before the callback runs; otherwise level_win would be refused
    // just as game_win is below.
    sdk->OpenPlacement("double_mfzs", [&](bool finished) {
        first.push_back(finished);
        // The no-thanks path: an interstitial right after a declined video.
        if (!finished) sdk->OpenPlacement("level_win", Into(third));
    });
    // The second ad is not queued. It is answered false at once and the first one stays up.
    sdk->OpenPlacement("game_win", Into(second));
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "another full-screen ad is up"));
    ASSERT_NE(presenter().fullScreen(), nullptr);
    EXPECT_EQ(presenter().fullScreen()->placement, "double_mfzs");

    world.StepFrames(10);
    EXPECT_EQ(ui->Click("AdOverlay/Close"), "");
    EXPECT_EQ(first, std::vector<bool>{false});
    ASSERT_NE(presenter().fullScreen(), nullptr);
    EXPECT_EQ(presenter().fullScreen()->placement, "level_win");
    EXPECT_TRUE(OverlayShown());
    // The new ad starts with its own full 3 s, whatever time the closed one had used.
    EXPECT_EQ(NodeText("AdOverlay/Countdown"), "3");
}

TEST_F(PublisherAdsTest, OverlayTakesTheFingerAndItsCloseButtonWorksByTouch) {
    // A game button right under the overlay's middle.
    Node& game = world.CreateNode("Canvas");
    game.AddComponent<Canvas>();
    game.AddComponent<CanvasScaler>();
    Node& retry = game.CreateChild("Retry");
    // Centred and 600 units square, so the button covers the middle of the screen, where the taps
    // land.
    RectTransform::Ensure(retry).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    retry.AddComponent<Image>();
    int retries = 0;
    retry.AddComponent<Button>().onClick.AddListener([&] { ++retries; });

    auto script = std::make_shared<ScriptedInputSource>();
    // From here touches come from the script and pass through the real input and hit testing,
    // unlike ui->Click.
    world.Service<InputService>().SetSource(script);
    std::vector<bool> answers;
    sdk->OpenPlacement("double_mfzs", Into(answers));

    // The middle of the 1080 by 1920 screen, over both the overlay and the game button behind it.
    script->Tap({540, 960});
    world.StepFrames(3);
    EXPECT_EQ(retries, 0);
    EXPECT_TRUE(answers.empty());

    Node* close = world.FindNode("AdOverlay/Close");
    ASSERT_NE(close, nullptr);
    Vector2 at = RectTransform::Of(*close)->screenCenter();
    script->Tap(at);
    world.StepFrames(2);
    // Only a few of the 300 frames have passed, so closing by touch counts as not finished.
    EXPECT_EQ(answers, std::vector<bool>{false});

    script->Tap({540, 960});
    world.StepFrames(2);
    EXPECT_EQ(retries, 1) << "with the ad gone the game takes touches again";
}

TEST_F(PublisherAdsTest, BannerIsAStripAlongTheBottomUntilClosed) {
    std::vector<bool> answers;
    sdk->OpenPlacement("banner", Into(answers));
    // A banner answers true as soon as it is shown and does not wait to be closed.
    EXPECT_EQ(answers, std::vector<bool>{true});
    world.StepFrame();
    Node* banner = world.FindNode("AdSlots/Banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy());
    Rect r = RectTransform::Of(*banner)->screenRect();
    // The banner's height is set in canvas units while screenRect is in pixels, so the expected
    // height is 150 times this factor.
    float scale = world.FindNode("AdSlots")->GetComponent<Canvas>()->scaleFactor();
    // Screen y grows upwards, so 0 is the bottom edge.
    EXPECT_NEAR(r.y, 0.f, 1e-3f);
    EXPECT_NEAR(r.x, 0.f, 1e-3f);
    EXPECT_NEAR(r.width, 1080.f, 1e-2f);
    EXPECT_NEAR(r.height, 150.f * scale, 1e-2f);
    // The presenter reports the height in canvas units, before scaling.
    EXPECT_EQ(presenter().State()["banner"]["height"], 150.f);
    EXPECT_FALSE(OverlayShown()) << "a banner is no full-screen ad";
    // It is the ad network's view over the game, not a game control: a drag
    // from the board carries on across it.
    EXPECT_FALSE(world.Service<UIEventSystem>().IsPointerOverUI(Vector2(540, r.height / 2)));

    sdk->ClosePlacement("banner");
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_TRUE(presenter().State()["banner"].is_null());
}

TEST_F(PublisherAdsTest, NativeAdIsACardOverItsRectangleWhileThatIsShown) {
    Node& game = world.CreateNode("Canvas");
    game.AddComponent<Canvas>();
    // Scaling by height gives the game canvas its own scale, so the card has to be matched to the
    // rectangle on screen and not by copying its numbers.
    game.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(1.f);
    Node& gift = game.CreateChild("GiftScreen");
    RectTransform::Ensure(gift).Stretch();
    Node& msg = gift.CreateChild("MsgAd");
    RectTransform& rect = RectTransform::Ensure(msg);
    rect.Set({0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0, 200}, {900, 400});

    sdk->OpenNativePlacement(rect, "load_msg");
    world.StepFrame();
    Node* card = world.FindNode("AdSlots/Native_load_msg");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy());
    Rect want = rect.screenRect();
    Rect got = RectTransform::Of(*card)->screenRect();
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);

    // Switches off the parent, not the rectangle's own node. The card hangs under AdSlots and so
    // does not go with it by itself; it follows on the next frame.
    gift.SetActive(false);
    world.StepFrame();
    EXPECT_FALSE(card->activeInHierarchy()) << "hidden with its screen";
    gift.SetActive(true);
    world.StepFrame();
    EXPECT_TRUE(card->activeInHierarchy());

    // Closing by name takes the card away at once, with no frame in between.
    sdk->ClosePlacement("load_msg");
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_TRUE(presenter().natives().empty());

    // A full-screen placement is no native one, and a native one needs a rectangle.
    DebugCapture log;
    std::vector<bool> answers;
    // Each call uses the wrong door: a full-screen placement asked for as native, then a native
    // one opened without a rectangle. Both warn, and the second also answers false.
    sdk->OpenNativePlacement(rect, "game_win");
    sdk->OpenPlacement("load_msg", Into(answers));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "not a native one"));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "opens inside a rectangle"));
    EXPECT_TRUE(presenter().natives().empty());
    EXPECT_FALSE(OverlayShown());
}

TEST_F(PublisherAdsTest, NativeCardGoesWithADestroyedRectangle) {
    Node& game = world.CreateNode("Canvas");
    game.AddComponent<Canvas>();
    Node& msg = game.CreateChild("MsgAd");
    RectTransform& rect = RectTransform::Ensure(msg);
    sdk->OpenNativePlacement(rect, "load_msg");
    world.StepFrame();
    ASSERT_EQ(presenter().natives().size(), 1u);
    // After this rect refers to a destroyed component and must not be used. The card has to notice
    // the loss within the next frame and not read a position from it.
    world.Destroy(&msg);
    world.StepFrame();
    EXPECT_TRUE(presenter().natives().empty());
    Node* card = world.FindNode("AdSlots/Native_load_msg");
    EXPECT_TRUE(!card || !card->activeInHierarchy());
}

TEST_F(PublisherAdsTest, ClosingAFullScreenPlacementByNameCountsAsNotFinished) {
    std::vector<bool> answers;
    sdk->OpenPlacement("double_mfzs", Into(answers));
    world.StepFrames(100);
    // 100 of 300 frames have passed. Closing by name still runs the callback, so a game waiting
    // for the answer is not left hanging.
    sdk->ClosePlacement("double_mfzs");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(OverlayShown());
}

TEST_F(PublisherAdsTest, AdsSurviveTheGameUnloadingItsScene) {
    Scene& game = world.CreateScene("Game");
    world.SetActiveScene(game);
    world.CreateNode("Board");
    // Opened while Game is the active scene, so ad nodes that belonged to that scene would be
    // unloaded together with it. Opening without a callback is allowed.
    sdk->OpenPlacement("banner");
    world.UnloadScene(game);
    world.StepFrame();
    Node* banner = world.FindNode("AdSlots/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
}

// The player sees a neutral ad: no surface shows the placement's name,
// whichever kind of ad is up.
TEST_F(PublisherAdsTest, NoAdSurfaceShowsItsPlacementName) {
    Node& game = world.CreateNode("Canvas");
    game.AddComponent<Canvas>();
    game.AddComponent<CanvasScaler>();
    Node& msg = game.CreateChild("MsgAd");
    RectTransform& rect = RectTransform::Ensure(msg);
    rect.Set({0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0, 200}, {900, 400});
    sdk->OpenPlacement("banner");
    sdk->OpenNativePlacement(rect, "load_msg");
    world.StepFrame();
    for (const char* placement : {"game_win", "level_win", "double_mfzs"}) {
        SCOPED_TRACE(placement);
        std::vector<bool> answers;
        sdk->OpenPlacement(placement, Into(answers));
        ASSERT_TRUE(OverlayShown());
        std::vector<std::string> shown;
        // Both roots are searched because the banner and the native card stay up behind each
        // full-screen ad.
        for (const char* root : {"AdOverlay", "AdSlots"})
            for (Text* t : world.FindNode(root)->GetComponentsInChildren<Text>())
                if (t->IsVisible()) shown.push_back(t->text());
        // Makes sure the search did find visible text; with an empty list the checks below would
        // pass without testing anything.
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Advertisement"), shown.end());
        for (const std::string& text : shown)
            for (const char* name : {placement, "banner", "load_msg"})
                EXPECT_EQ(text.find(name), std::string::npos) << text;
        // Frees the full-screen place for the next name. It must also happen within this pass,
        // because the callback refers to answers, which ends with it.
        presenter().Hide(placement);
    }
}

}  // namespace
}  // namespace tanglo::sdktest
