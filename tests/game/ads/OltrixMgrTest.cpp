// The rewarded-video door and its marks: a ready video is opened and its
// outcome handed back, a missing one tells the player and answers false at
// once, the back key prefers the SDK's own exit dialog, and the skip-offer
// mark reports each level number once.
#include "game/ads/OltrixMgr.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/AdPlacements.h"
#include "game/flow/UIManager.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Text.h"
#include "tests/game/ads/FakePublisher.h"

namespace tanglo {
namespace {

using adstest::FakePublisher;
using Lines = std::vector<std::string>;

// Drives OltrixMgr against a FakePublisher and a scripted input source, and reads the results from
// the publisher's recorded calls, the answers given to the callback and the text shown to the
// player. The publisher and the input source are installed before the component is created, and a
// small UI tree supplies the InfoText that receives the message. Video tests go through the static
// WatchVideo, back-key tests through world frames, and the mark tests through the preferences,
// which are cleared on both sides of a test.
class OltrixMgrTest : public ::testing::Test {
protected:
    OltrixMgrTest() {
        PlayerPrefs::SetStore(nullptr);
        Sdks::Reset();
        Sdks::SetPublisher(sdk);
        Input::Service();
        Input::SetSource(input);
        mgr = &world.CreateNode("OltrixMgr").AddComponent<OltrixMgr>();
        world.BeginBuild();
        Node& uiNode = world.CreateNode("UI");
        ui = &uiNode.AddComponent<UIManager>();
        info = &world.CreateNode("InfoText", &uiNode).AddComponent<Text>();
        // Linked before the build ends; the video tests read the player's message from this text.
        ui->InfoText = info;
        world.EndBuild();
    }
    ~OltrixMgrTest() override {
        Sdks::Reset();
        PlayerPrefs::SetStore(nullptr);
    }

    std::shared_ptr<FakePublisher> sdk = std::make_shared<FakePublisher>();
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
    // Declared after `sdk` and `input`, so it is destroyed before them and its components never
    // outlive the two objects they were tested with.
    World world;
    OltrixMgr* mgr = nullptr;
    UIManager* ui = nullptr;
    Text* info = nullptr;
};

TEST_F(OltrixMgrTest, TheInstanceIsSetOnCreationAndClearedWithIt) {
    EXPECT_EQ(OltrixMgr::instance.Get(), mgr);
    EXPECT_TRUE(mgr->enableDebug);
    // Leaves `mgr` dangling, so the check that follows goes through the static reference alone.
    world.Destroy(&mgr->node());
    EXPECT_FALSE(OltrixMgr::instance);
}

TEST_F(OltrixMgrTest, AReadyVideoIsOpenedAndItsOutcomeHandedBack) {
    sdk->ready = {AdPlacements::ShopMfzs};
    // Both outcomes are tried, so an answer that was fixed instead of passed through would fail
    // one round.
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        sdk->calls.clear();
        std::vector<bool> answers;
        // The callback writes to a local of this round. Finish() below runs it and drops it before
        // that local goes away.
        OltrixMgr::WatchVideo(AdPlacements::ShopMfzs, [&](bool f) { answers.push_back(f); });
        EXPECT_EQ(sdk->calls, (Lines{"ready? shop_mfzs", "open shop_mfzs"}));
        EXPECT_TRUE(answers.empty()) << "nothing before the video ends";
        sdk->Finish(watched);
        EXPECT_EQ(answers, std::vector<bool>{watched});
        EXPECT_EQ(info->text(), "");
    }
}

TEST_F(OltrixMgrTest, AMissingVideoTellsThePlayerAndAnswersFalseAtOnce) {
    DebugCapture capture;
    std::vector<bool> answers;
    OltrixMgr::WatchVideo(AdPlacements::DoubleMfzs, [&](bool f) { answers.push_back(f); });
    // The question is the single call: a placement that is not ready must not be opened.
    EXPECT_EQ(sdk->calls, Lines{"ready? double_mfzs"});
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(info->text(), "Ad is not ready yet. Try again later.");
    EXPECT_TRUE(capture.Contains(Debug::Level::Info, "没有视频 double_mfzs"));

    // No callback is fine too.
    info->SetText("");
    EXPECT_NO_THROW(OltrixMgr::WatchVideo(AdPlacements::LevelFailMfzs, nullptr));
    EXPECT_EQ(info->text(), "Ad is not ready yet. Try again later.");
}

// An absent mark reads as -1. Asking for 1 then finds nothing, while asking for -1 counts as
// cached although nothing was ever stored.
TEST_F(OltrixMgrTest, MarksCompareWithMinusOneForAbsent) {
    struct Case {
        std::optional<int> stored;
        int asked;
        bool cached;
    } cases[] = {
        {std::nullopt, 1, false},
        {std::nullopt, -1, true},
        {5, 5, true},
        {5, 6, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Removes the mark left by the case before, so that an absent value is really absent.
        PlayerPrefs::DeleteKey("SKiP");
        if (c.stored) OltrixMgr::Cache("SKiP", *c.stored);
        EXPECT_EQ(OltrixMgr::HasCached("SKiP", c.asked), c.cached);
    }
}

TEST_F(OltrixMgrTest, TheSkipOfferIsReportedOncePerLevelNumber) {
    // How the game screen reports its skip offer each time it shows.
    auto showGameScreen = [&](int index) {
        // Marks hold the level number, one more than the index: index 4 asks for 5, reports L_5
        // and stores 5.
        if (OltrixMgr::HasCached(AdPlacements::SkipEvent, index + 1)) return;
        Sdks::Publisher().CustomEvent(AdPlacements::SkipEvent,
                                      {{"L_" + std::to_string(index + 1), "0"}});
        OltrixMgr::Cache(AdPlacements::SkipEvent, index + 1);
    };
    // Six shows give three reports. The two repeats of 4 and the one repeat of 5 find their mark
    // already stored.
    for (int index : {4, 4, 4, 5, 5, 6}) showGameScreen(index);
    EXPECT_EQ(sdk->calls, (Lines{"event SKiP L_5=0", "event SKiP L_6=0", "event SKiP L_7=0"}));
    // One number is kept under the key, so 7 has replaced the earlier marks 5 and 6.
    EXPECT_EQ(PlayerPrefs::GetInt("SKiP"), 7);
}

TEST_F(OltrixMgrTest, BackKeyOpensTheSdkExitDialogWhenThereIsOne) {
    sdk->exitDialog = true;
    world.StepFrame();
    EXPECT_TRUE(sdk->calls.empty()) << "nothing without the key";
    input->PressBack();
    // The second frame checks that one key press is handled once and does not open the dialog
    // again.
    world.StepFrame();
    world.StepFrame();
    EXPECT_EQ(sdk->calls, (Lines{"exit dialog?", "exit dialog"}));
}

TEST_F(OltrixMgrTest, BackKeyWithoutAnSdkDialogTakesTheGamesExitPath) {
    input->PressBack();
    world.StepFrame();
    // The SDK is asked first and answers no, so no dialog line follows.
    EXPECT_EQ(sdk->calls, Lines{"exit dialog?"});
}

}  // namespace
}  // namespace tanglo
