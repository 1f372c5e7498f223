// The publisher SDK's other services: statistics events in the event log
// and the event list, the policy pages through the URL opener, vibration,
// and the exit dialog and cross-promotion item this platform does not have.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "PublisherFixture.h"
#include "platform/core/DebugCapture.h"

namespace tanglo::sdktest {
namespace {

// Calls the publisher SDK's services beside the ads and compares what they leave behind in two
// places: the file publisher-events.jsonl in the temporary directory, and the event list in
// memory. Statistics go to both, while a readiness question goes to the list alone. LogLines reads
// the file back one JSON object per line, and a broken line throws and fails the test. The URL
// opener and the vibration hook show what would have reached the device.
class PublisherServicesTest : public PublisherFixture {
protected:
    std::vector<nlohmann::json> LogLines() {
        std::istringstream in(testing_support::ReadFile(dir.path() / "publisher-events.jsonl"));
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(PublisherServicesTest, StatisticsEventsAreWrittenAsJsonLinesInCallOrder) {
    sdk->LevelStart("L_6");
    sdk->IsPlacementReady("double_mfzs");  // not a statistic: memory only
    sdk->CustomEvent("SKiP", IPublisherSdk::Attributes{{"L_6", "0"}});
    // The same call with a plain string instead of attributes: the text is logged under "value",
    // where the one above is logged under "attributes".
    sdk->CustomEvent("Video", "level_fail_mfzs");
    sdk->LevelFinish("L_6", "");

    auto lines = LogLines();
    // Five calls were made, but the readiness question is not in the file.
    ASSERT_EQ(lines.size(), 4u);
    for (auto& l : lines) {
        EXPECT_EQ(l["sdk"], "publisher");
        EXPECT_TRUE(l["time"].is_string());
    }
    EXPECT_EQ(lines[0]["type"], "levelStart");
    EXPECT_EQ(lines[0]["level"], "L_6");
    EXPECT_EQ(lines[1]["type"], "custom");
    EXPECT_EQ(lines[1]["name"], "SKiP");
    EXPECT_EQ(lines[1]["attributes"], (nlohmann::json{{"L_6", "0"}}));
    EXPECT_EQ(lines[2]["name"], "Video");
    EXPECT_EQ(lines[2]["value"], "level_fail_mfzs");
    EXPECT_EQ(lines[3]["type"], "levelFinish");
    EXPECT_EQ(lines[3]["extra"], "");

    auto drained = events->Drain();
    // The list does include the readiness question, in its place between the statistics.
    EXPECT_EQ(Types(drained), (std::vector<std::string>{"levelStart", "isReady", "custom", "custom",
                                                        "levelFinish"}));
    EXPECT_EQ(drained[1]["ready"], true);
    EXPECT_FALSE(drained[0].contains("time")) << "the event list stays free of clock readings";
    // Drain hands the events over and empties the list, so a second call finds nothing.
    EXPECT_TRUE(events->Drain().empty());
}

TEST_F(PublisherServicesTest, EventLogKeepsEarlierRunsAndSurvivesItsDirectoryBeingMissing) {
    // Stands for the log of an earlier run. The SDK must append to it, which makes two lines;
    // starting the file afresh would leave one.
    dir.Write("publisher-events.jsonl", "{\"sdk\":\"publisher\",\"type\":\"levelStart\"}\n");
    sdk->CustomEvent("Video", "shop_mfzs");
    EXPECT_EQ(LogLines().size(), 2u);

    // A log that cannot be written warns once and the game goes on.
    LocalPublisherSdk::Options o;
    o.settings = TestPublisherSettings();
    // Write returns the path of an ordinary file, and no log file can be created beneath that.
    o.logDirectory = dir.Write("blocker", "a file, not a directory");
    o.events = events;
    LocalPublisherSdk blocked(std::move(o));
    DebugCapture log;
    blocked.LevelStart("L_1");
    blocked.LevelStart("L_2");
    // Both events fail to be written, but only the first failure warns.
    EXPECT_EQ(log.Texts(Debug::Level::Warning).size(), 1u);
    // The shared list holds the shop_mfzs event from above and the two from the blocked SDK.
    EXPECT_EQ(events->size(), 3u) << "the event list still has them";
}

TEST_F(PublisherServicesTest, EventWithoutANameIsRefused) {
    DebugCapture log;
    sdk->CustomEvent("", "x");
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "needs a name"));
    // The refusal comes before any writing, so the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "publisher-events.jsonl"));
}

TEST_F(PublisherServicesTest, PolicyPagesOpenTheConfiguredAddresses) {
    sdk->OpenPrivacyPolicy();
    sdk->OpenUserAgreement();
    EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://tanglo.example/privacy",
                                                          "https://tanglo.example/terms"}));
    auto drained = events->Drain();
    // The opener notes each address first, then the SDK adds its own event, which can therefore
    // say whether the page opened.
    EXPECT_EQ(Types(drained),
              (std::vector<std::string>{"openUrl", "privacyPolicy", "openUrl", "userAgreement"}));
    EXPECT_EQ(drained[1]["opened"], true);
}

TEST_F(PublisherServicesTest, PolicyPageWithABadOrMissingAddressOpensNothing) {
    struct Case {
        std::string url;
        const char* warning;
    };
    for (const Case& c :
         {Case{"javascript:alert(1)", "not allowed"}, Case{"file:///etc/passwd", "not allowed"},
          Case{"", "no privacy policy page"}}) {
        SCOPED_TRACE(c.url);
        // Only the privacy address changes. The opener is kept from case to case, so its empty
        // list below covers the earlier cases too.
        Make(TestPublisherSettings(), c.url);
        DebugCapture log;
        sdk->OpenPrivacyPolicy();
        EXPECT_TRUE(log.Contains(Debug::Level::Warning, c.warning));
        EXPECT_TRUE(opener->opened().empty());
        // A refused page is still recorded, with opened set to false.
        EXPECT_EQ(events->Drain().back()["opened"], false);
    }
}

TEST_F(PublisherServicesTest, VibrationIsRecordedAndHandedToTheHook) {
    int buzzes = 0;
    // The hook runs once per Vibrate, in addition to the SDK's own count and event.
    sdk->SetVibrationHook([&] { ++buzzes; });
    sdk->Vibrate();
    sdk->Vibrate();
    EXPECT_EQ(buzzes, 2);
    EXPECT_EQ(sdk->vibrationCount(), 2);
    EXPECT_EQ(Types(events->Drain()), (std::vector<std::string>{"vibrate", "vibrate"}));
}

TEST_F(PublisherServicesTest, NoExitDialogOrCrossPromotionOnThisPlatform) {
    EXPECT_FALSE(sdk->SupportsExitDialog());
    sdk->OpenExitDialog();
    EXPECT_FALSE(sdk->IsCrossPromotionAvailable());
    sdk->ShowCrossPromotion(true);
    world.StepFrames(2);
    // The node was never created, which is stricter than being hidden; the two frames give
    // anything late the time to appear.
    EXPECT_EQ(world.FindNode("AdOverlay"), nullptr) << "nothing was put on screen";
    auto drained = events->Drain();
    // The calls do nothing on screen but are still listed, questions and requests alike.
    EXPECT_EQ(Types(drained),
              (std::vector<std::string>{"exitDialogSupported", "exitDialog",
                                        "crossPromotionAvailable", "crossPromotion"}));
    EXPECT_EQ(drained[3]["shown"], false);
}

TEST_F(PublisherServicesTest, EveryAdCallIsListedInOrder) {
    std::vector<bool> answers;
    sdk->IsPlacementReady("banner");
    sdk->OpenPlacement("banner");
    // The banner is already up, yet this ad can open, since a banner does not take the full-screen
    // place.
    sdk->OpenPlacement("game_win", Into(answers));
    // The interstitial's whole 3 s, so that the Close click below is accepted and adClosed gets
    // listed.
    world.StepFrames(180);
    ui->Click("AdOverlay/Close");
    sdk->ClosePlacement("banner");
    auto drained = events->Drain();
    EXPECT_EQ(Types(drained),
              (std::vector<std::string>{"isReady", "open", "open", "adClosed", "close"}));
    EXPECT_EQ(drained[1], (nlohmann::json{{"sdk", "publisher"},
                                          {"type", "open"},
                                          {"placement", "banner"},
                                          {"kind", "banner"},
                                          {"shown", true}}));
    // The banner was still up when it was closed, so the event reports that something was in fact
    // taken down.
    EXPECT_EQ(drained[4]["closed"], true);
}

}  // namespace
}  // namespace tanglo::sdktest
