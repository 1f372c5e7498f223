// The interstitial pacing rules on an injected clock: the rewarded delay that
// always applies, the first-launch regime, the level, session, game-count and
// time rules of later launches, and the messages each decision logs.
#include "game/ads/VideoAdRules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"

namespace tanglo {
namespace {

// Puts VideoAdRules on a clock the test sets by hand and checks three results of a decision: the
// answer, the trigger name and the log messages. Make() chooses between a first and a later launch
// by storing the launch mark before construction. Ask() then sets the time, runs one decision and
// collects what was logged during it. Debug logging is on for the whole fixture because the
// messages depend on it, and the preference store is cleared around a test so the launch mark does
// not carry over.
class VideoAdRulesTest : public ::testing::Test {
protected:
    VideoAdRulesTest() {
        PlayerPrefs::SetStore(nullptr);
        Log::IsDebug = true;
    }
    ~VideoAdRulesTest() override {
        Log::IsDebug = false;
        PlayerPrefs::SetStore(nullptr);
    }

    // A rule object reading `now`; a later launch when the mark is stored.
    VideoAdRules Make(bool laterLaunch) {
        // Must be stored before the constructor runs: construction decides the launch regime and
        // writes the mark itself.
        if (laterLaunch) PlayerPrefs::SetInt(VideoAdRules::FirstLaunchKey, 1);
        // The clock reads the fixture's `now` at each call, so changing `now` moves time for rule
        // objects that already exist.
        return VideoAdRules([this] { return now; });
    }

    // Everything one decision produced, so a test can compare the parts separately.
    struct Answer {
        bool allowed;
        std::string trigger;
        // The decision's messages, without the time stamp and tag.
        std::vector<std::string> messages;
    };
    // Asks once at time `at`. The capture is cleared first, so earlier messages do not count
    // toward this decision.
    Answer Ask(const VideoAdRules& rules, float at, int level = 0) {
        now = at;
        capture.Clear();
        Answer a;
        // A value no rule uses: a decision that left the trigger alone would show up as "unset"
        // instead of "Nil".
        a.trigger = "unset";
        a.allowed = rules.ShouldShowInterstitial(level, a.trigger);
        const std::string marker = "] [VideoRules] ";
        for (auto& line : capture.Texts(Debug::Level::Info)) {
            // Here `at` is a position in the line, not the time. A line without the tag is kept
            // and labelled, so it fails the comparison instead of vanishing.
            auto at = line.find(marker);
            a.messages.push_back(at == std::string::npos ? "<untagged> " + line
                                                         : line.substr(at + marker.size()));
        }
        return a;
    }

    float now = 0;
    DebugCapture capture;
};

const std::string RewardedDelay =
    "Interstitial rejected, because rewarded delay. Rewarded Time passed: ";

TEST_F(VideoAdRulesTest, ConstructionMarksTheFirstLaunchInThePreferences) {
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstLaunchInterstitial"));
    VideoAdRules first = Make(false);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunchInterstitial", -1), 1);
    // The first object keeps its first-launch regime; a second one built
    // later in the same run (or the next launch) does not.
    EXPECT_EQ(Ask(first, 35).trigger, "first_interstitial");
    VideoAdRules second = Make(false);
    EXPECT_EQ(Ask(second, 35).trigger, "time_trigger");
}

TEST_F(VideoAdRulesTest, FirstLaunchWithDefaults) {
    VideoAdRules rules = Make(false);
    // With no video watched the last time counts as -1, so the time passed is t + 1. At 28.5 that
    // is 29.5, short of 30. At 29 it is 30 and passes, but 29 is still under the separate 30 s
    // wait for the first interstitial. From 30 on the answer is yes, with the same trigger even at
    // 500.
    struct Case {
        float t;
        bool allowed;
        const char* trigger;
        std::string message;
    } cases[] = {
        {0, false, "Nil", RewardedDelay + "1"},
        {28.5f, false, "Nil", RewardedDelay + "29.5"},
        {29, false, "Nil", "Interstitial rejected. Time: 29s before first interstitial)."},
        {29.75f, false, "Nil", "Interstitial rejected. Time: 29.75s before first interstitial)."},
        {30, true, "first_interstitial", "Interstitial allowed. Time: 30s"},
        {500, true, "first_interstitial", "Interstitial allowed. Time: 500s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Answer a = Ask(rules, c.t);
        EXPECT_EQ(a.allowed, c.allowed);
        EXPECT_EQ(a.trigger, c.trigger);
        EXPECT_EQ(a.messages, std::vector<std::string>{c.message});
    }
}

TEST_F(VideoAdRulesTest, FirstLaunchIgnoresLevelSessionAndCountRules) {
    VideoAdRules rules = Make(false);
    // The arguments are interstitial interval, rewarded delay, game count, session delay,
    // first-interstitial delay and level. All but the first-interstitial delay of 60 are chosen so
    // that a rule wrongly consulted would change a result below.
    rules.SetRules(30, 0, 1, 500, 60, 10);
    // Five games are well over the limit of 1, yet the ask at 40 s is still refused.
    for (int i = 0; i < 5; ++i) rules.GameEnded();
    Answer early = Ask(rules, 40, 0);
    EXPECT_FALSE(early.allowed);
    EXPECT_EQ(early.messages, std::vector<std::string>{
                                  "Interstitial rejected. Time: 40s before first interstitial)."});
    Answer due = Ask(rules, 60, 0);  // level 0 < 10, t < 500: not asked on a first launch
    EXPECT_TRUE(due.allowed);
    EXPECT_EQ(due.trigger, "first_interstitial");
}

TEST_F(VideoAdRulesTest, LaterLaunchWithDefaultsWaitsForTheTimeRule) {
    VideoAdRules rules = Make(true);
    // 28.5 + 1 is 29.5, below the 30 s rewarded delay, so the time rule is not reached and logs
    // nothing.
    Answer early = Ask(rules, 28.5f);
    EXPECT_FALSE(early.allowed);
    EXPECT_EQ(early.messages, std::vector<std::string>{RewardedDelay + "29.5"});

    Answer due = Ask(rules, 29);
    EXPECT_TRUE(due.allowed);
    EXPECT_EQ(due.trigger, "time_trigger");
    // The first message gives the time passed, 29 + 1 = 30; the second prints the stored time
    // itself, which is -1 when no interstitial has been watched.
    EXPECT_EQ(due.messages, (std::vector<std::string>{"Till Last interstitial time: 30",
                                                      "Interstitial allowed: Time: -1"}));
}

TEST_F(VideoAdRulesTest, LaterLaunchRulesApplyInOrder) {
    // interstitial 45 s, rewarded 20 s, 3 games, session 60 s, first 90 s,
    // level 2
    struct Case {
        const char* name;
        int games;
        float interstitialAt;  // < 0: none watched this run
        float rewardedAt;      // < 0: none watched
        float t;
        int level;
        bool allowed;
        const char* trigger;
        std::vector<std::string> messages;
    } cases[] = {
        {"rewarded delay comes first", 9, -1, 100, 110, 0, false, "Nil", {RewardedDelay + "10"}},
        {"level gate",
         9,
         -1,
         -1,
         200,
         1,
         false,
         "Nil",
         {"Interstitial not allowed. Need to pass level 2 to show ads."}},
        {"session delay",
         9,
         -1,
         -1,
         59,
         2,
         false,
         "Nil",
         {"Interstitial not allowed. Session's first interstitial delay is not passed. 60"}},
        {"game count reached exactly",
         3,
         100,
         -1,
         101,
         2,
         true,
         "game_count_trigger",
         {"Interstitial allowed: Played 3 games, more than 3"}},
        {"too soon after the last interstitial",
         2,
         100,
         -1,
         144.5f,
         5,
         false,
         "Nil",
         {"Till Last interstitial time: 44.5", "Interstitial rejected."}},
        {"time rule at exactly the interval",
         2,
         100,
         -1,
         145,
         5,
         true,
         "time_trigger",
         {"Till Last interstitial time: 45", "Interstitial allowed: Time: 100"}},
        {"rewarded interval met exactly",
         0,
         -1,
         100,
         120,
         2,
         true,
         "time_trigger",
         {"Till Last interstitial time: 121", "Interstitial allowed: Time: -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so the launch mark is the one Make() writes.
        PlayerPrefs::SetStore(nullptr);
        VideoAdRules rules = Make(true);
        rules.SetRules(45, 20, 3, 60, 90, 2);
        if (c.interstitialAt >= 0) {
            // The clock is set before the call because the rules take the watch time from it.
            now = c.interstitialAt;
            rules.OnInterstitialWatched();
        }
        if (c.rewardedAt >= 0) {
            now = c.rewardedAt;
            rules.OnRewardedWatched();
        }
        // Games are counted after the interstitial is marked. Watching one starts the count again,
        // so the other order would leave 0 games in the exact-count case.
        for (int i = 0; i < c.games; ++i) rules.GameEnded();
        Answer a = Ask(rules, c.t, c.level);
        EXPECT_EQ(a.allowed, c.allowed);
        EXPECT_EQ(a.trigger, c.trigger);
        EXPECT_EQ(a.messages, c.messages);
    }
}

TEST_F(VideoAdRulesTest, GameCountWinsBeforeTheTimeRuleAndResetsOnTheNextInterstitial) {
    VideoAdRules rules = Make(false);
    now = 100;
    // The rule object was built as a first launch; without this call the answer below would carry
    // the first_interstitial trigger.
    rules.OnInterstitialWatched();  // also ends the first-launch regime
    for (int i = 0; i < 1000; ++i) rules.GameEnded();
    // One second after an interstitial the time rule would refuse, so the yes can come just from
    // the count reaching the default of 1000.
    Answer a = Ask(rules, 101);
    EXPECT_TRUE(a.allowed);
    EXPECT_EQ(a.trigger, "game_count_trigger");
    EXPECT_EQ(a.messages,
              std::vector<std::string>{"Interstitial allowed: Played 1000 games, more than 1000"});

    now = 101;
    rules.OnInterstitialWatched();
    // The count is back to 0 and 102 - 101 is 1 s of the 30 needed, so neither rule allows it.
    Answer after = Ask(rules, 102);
    EXPECT_FALSE(after.allowed);
    EXPECT_EQ(after.messages, (std::vector<std::string>{"Till Last interstitial time: 1",
                                                        "Interstitial rejected."}));
}

TEST_F(VideoAdRulesTest, DecidingChangesNothing) {
    VideoAdRules rules = Make(true);
    for (int i = 0; i < 3; ++i) {
        // If asking counted as watching, the second round would find 0 s passed and be refused.
        // Callers have to report a shown interstitial through OnInterstitialWatched themselves.
        Answer a = Ask(rules, 50);
        EXPECT_TRUE(a.allowed);
        EXPECT_EQ(a.trigger, "time_trigger");
    }
}

TEST_F(VideoAdRulesTest, SetRulesAndToString) {
    VideoAdRules rules = Make(true);
    // The text lists interstitial interval, rewarded delay, game count and session delay. The
    // first-interstitial delay and the level are not in it, which is why 90 and 2 are missing
    // below.
    EXPECT_EQ(rules.ToString(), "30 30 1000 0");
    rules.SetRules(45, 20, 3, 60, 90, 2);
    EXPECT_EQ(rules.ToString(), "45 20 3 60");
}

TEST_F(VideoAdRulesTest, GameOpenInterstitialStaysOff) {
    // The first Make() stores the launch mark and the second finds it, so both regimes are asked.
    EXPECT_FALSE(Make(false).ShouldShowGameOpenInterstitial());
    EXPECT_FALSE(Make(true).ShouldShowGameOpenInterstitial());
}

TEST_F(VideoAdRulesTest, NothingIsLoggedWhileDebugIsOff) {
    // Undoes the fixture's setting before the rules are built. At 50 s the time rule allows an
    // interstitial and would otherwise log two messages.
    Log::IsDebug = false;
    VideoAdRules rules = Make(true);
    EXPECT_TRUE(Ask(rules, 50).messages.empty());
}

}  // namespace
}  // namespace tanglo
