// Analytics events as the service receives them: ids built from names and
// ordered values, the level milestones, the conversion counters that
// persist, retention on an injected local date, the queue and its schedule,
// the not-ready cooldown, and the log lines.
#include "game/analytics/Analytics.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsLoader.h"
#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "game/flow/PlayerManager.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalAnalyticsService.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

using namespace std::chrono;
using Ids = std::vector<std::string>;

// Calls the static Analytics functions and compares the ids that arrive at a local service, with
// the level, the stored counters, the local date and the game clock all under the test's control.
// Counters and retention values live in the preferences and survive a simulated launch, while the
// queue, the date source and the launch state are static and have to be reset. Launch() plays one
// app start: it replaces the service and the component, then runs Init(). Sent() drains the queue,
// so a check covers what happened since the one before.
Analytics::LocalTime At(int y, unsigned m, unsigned d, int h = 12, int min = 0) {
    return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

// The boot node carries the player record and the game manager, because the level added to an
// event is read through them. The Analytics component is not created here; tests that need the
// schedule or a launch create their own.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        PlayerPrefs::SetStore(nullptr);
        Analytics::ResetLaunchState();
        Sdks::Reset();
        Sdks::SetEvents(events);
        NewService();
        Node& boot = world.CreateNode("Boot");
        players = &boot.AddComponent<PlayerManager>();
        gm = &boot.AddComponent<GameManager>();
        gm->PlayerManager = players;
    }
    ~AnalyticsTest() override {
        // The source is static and may hold a test's lambda; null goes back to the device date.
        Analytics::SetLocalDateSource(nullptr);
        Analytics::ResetLaunchState();
        Log::IsDebug = false;
        Sdks::Reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // A fresh service, as a new launch of the app gets; already started
    // unless the test starts it through Init.
    void NewService(bool started = true) {
        service = std::make_shared<LocalAnalyticsService>(std::nullopt, events);
        if (started) service->Initialize();
        events->Drain();
        Sdks::SetAnalytics(service);
    }

    // Custom events by id, progression events as "progression:<status>:<name>",
    // the rest by type; drained.
    Ids Sent() {
        Ids out;
        for (auto& e : events->Drain()) {
            if (e.value("sdk", "") != "analytics") continue;
            std::string type = e.value("type", "");
            if (type == "custom")
                out.push_back(e.value("id", ""));
            else if (type == "progression")
                out.push_back("progression:" + e.value("status", "") + ":" +
                              e["progression"][0].get<std::string>());
            else
                out.push_back(type);
        }
        return out;
    }

    // One launch on `date`: a new service, the component made by its loader
    // step and initialised at game-scene load.
    Ids Launch(Analytics::LocalTime date) {
        // The component from the launch before has to go first, or two would exist with their
        // schedules running side by side.
        if (current) world.Destroy(&current->node());
        // Clears what lives in memory; the preferences stay, and that is how one launch knows
        // about the last.
        Analytics::ResetLaunchState();
        NewService(false);
        // Set before Init(), which reads the date for retention. The lambda holds a copy, so it
        // still works after this function returns.
        Analytics::SetLocalDateSource([date] { return date; });
        current = &world.CreateNode("Analytics").AddComponent<Analytics>();
        current->Init();
        return Sent();
    }

    void SetLevel(int index) { players->SetCurrentLevel(index); }

    World world;
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    std::shared_ptr<LocalAnalyticsService> service;
    PlayerManager* players = nullptr;
    GameManager* gm = nullptr;
    // Tests false when empty or when its node has been destroyed, so Launch() can be used for the
    // first start too.
    Ref<Analytics> current;
};

TEST_F(AnalyticsTest, EventIdsListTheValuesInOrder) {
    SetLevel(7);
    // The level goes last, unless the map already has a "level" key: then that entry keeps its
    // position and takes the current value. So level 3 followed by a = b becomes e:7:b at level 7.
    // Values are joined with colons and the keys do not appear. The gift claim joins its two names
    // with an underscore into one value, Gift_Gem500.
    struct Case {
        const char* name;
        std::function<void()> send;
        Ids ids;
    } cases[] = {
        {"empty reward name keeps its colon",
         [] { Analytics::OnRewardClicked(""); },
         {"reward_type_click:"}},
        {"dismiss",
         [] { Analytics::OnRewardDismissed("double_mfzs"); },
         {"reward_type_dismiss:double_mfzs"}},
        {"complete",
         [] { Analytics::OnRewardCompleted("shop_mfzs"); },
         {"reward_type_complete:shop_mfzs"}},
        {"interstitial click", [] { Analytics::OnInterstitialClicked(); }, {"interstitial_click"}},
        {"interstitial dismiss",
         [] { Analytics::OnInterstitialDismissed(); },
         {"interstitial_dismiss"}},
        {"trigger carries the level",
         [] { Analytics::OnInterstitialTrigger("time_trigger"); },
         {"interstitial_trigger_type:time_trigger:7"}},
        {"banner shown", [] { Analytics::OnBannerShown(); }, {"banner_impression"}},
        {"banner click", [] { Analytics::OnBannerClicked(); }, {"banner_click"}},
        {"gift claim",
         [] { Analytics::OnWinRewardClaim("Gift", "Gem500"); },
         {"WinRewardClaim:Gift_Gem500:7"}},
        {"shop unlock: name, trigger, level",
         [] { Analytics::OnSkinUnlock("SkinPage", "Neon"); },
         {"SkinUnlock:Neon:SkinPage:7"}},
        {"retry reports a failed level",
         [] { Analytics::OnLevelFailed(7, true); },
         {"progression:fail:7"}},
        {"plain name", [] { Analytics::LogEvent("custom", false); }, {"custom"}},
        {"name with the level", [] { Analytics::LogEvent("custom", true); }, {"custom:7"}},
        {"an existing level keeps its place and takes the current one",
         [] {
             Analytics::LogEvent("e", EventParams{{"level", 3}, {"a", "b"}}, true);
         },
         {"e:7:b"}},
        {"no map: the name alone, whatever addLevel says",
         [] { Analytics::LogEvent("e", std::nullopt, true); },
         {"e"}},
        {"an empty map gives the name",
         [] { Analytics::LogEvent("e", EventParams{}, false); },
         {"e"}},
        {"key and value, then the level", [] { Analytics::LogEvent("e", "k", 42); }, {"e:42:7"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_EQ(Sent(), c.ids);
    }
}

// The level an event carries comes from the game's player record; with no
// record, or no game at all, it is 0.
TEST_F(AnalyticsTest, TheLevelIsZeroWithoutAPlayerRecordOrAGame) {
    SetLevel(7);
    // The game manager is still there but has no record to read the level from.
    gm->PlayerManager = nullptr;
    Analytics::LogEvent("e", true);
    // Now there is no game manager either; `gm` and `players` must not be used after this.
    world.Destroy(&gm->node());
    Analytics::LogEvent("e", true);
    EXPECT_EQ(Sent(), (Ids{"e:0", "e:0"}));
}

TEST_F(AnalyticsTest, LevelPassedMilestones) {
    Ids expected, sent;
    // Runs past the last milestone at 50, so an extra or repeated one would appear in the
    // collected list.
    for (int won = 0; won <= 60; ++won) {
        SetLevel(won + 1);  // the game has advanced before it reports
        Analytics::OnLevelPassed(won);
        Ids ids = Sent();
        ASSERT_FALSE(ids.empty());
        // The progression event names the index that was passed in, not the level the player has
        // moved on to.
        EXPECT_EQ(ids[0], "progression:complete:" + std::to_string(won));
        // Keeps what follows the progression event, which is the milestone if there was one.
        sent.insert(sent.end(), ids.begin() + 1, ids.end());
    }
    EXPECT_EQ(sent,
              (Ids{"FirstLevelPassed:1", "ThirdLevelPassed:3", "Level5Passed:5", "Level7Passed:7",
                   "Level10Passed:10", "Level20Passed:20", "Level50Passed:50"}));
}

TEST_F(AnalyticsTest, ConversionCountersPersistAndReportTheirMilestones) {
    SetLevel(2);
    using Milestones = std::vector<std::pair<int, std::string>>;  // (call number, id)
    // Each counter is called beyond its last milestone, for example 52 times for a last one at 50.
    // That shows that the calls between and after milestones send none. The suffix 2 is the
    // player's level, not part of the count.
    struct Case {
        const char* key;
        std::function<void()> event;
        int times;
        Milestones milestones;
    } cases[] = {
        {"LevelStartCount",
         [] { Analytics::OnLevelStarted(2); },
         52,
         {{5, "LevelStartCount5:2"},
          {10, "LevelStartCount10:2"},
          {25, "LevelStartCount25:2"},
          {50, "LevelStartCount50:2"}}},
        // The 4th rewarded impression sends nothing.
        {"RewardedCount",
         [] { Analytics::OnRewardedVideoShown("shop_mfzs"); },
         6,
         {{1, "RewardedCount1:2"},
          {2, "RewardedCount2:2"},
          {3, "RewardedCount3:2"},
          {5, "RewardedCount5:2"}}},
        {"InterstitialCount",
         [] { Analytics::OnInterstitialShown(); },
         30,
         {{5, "InterstitialCount5:2"},
          {10, "InterstitialCount10:2"},
          {25, "InterstitialCount25:2"}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        Milestones seen;
        for (int i = 1; i <= c.times; ++i) {
            c.event();
            for (auto& id : Sent())
                if (id.rfind(c.key, 0) == 0) seen.emplace_back(i, id);
        }
        EXPECT_EQ(seen, c.milestones);
        // The stored count goes up on each call, including those that report nothing.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.times);
    }
}

TEST_F(AnalyticsTest, CountersContinueFromTheStoredValue) {
    SetLevel(9);
    // A stored 4 becomes 5 with the next impression and reaches that milestone, as if the earlier
    // four had happened in former launches.
    PlayerPrefs::SetInt("RewardedCount", 4);
    Analytics::OnRewardedVideoShown("double_mfzs");
    EXPECT_EQ(Sent(), (Ids{"reward_type_impression:double_mfzs", "RewardedCount5:9"}));
    PlayerPrefs::SetInt("LevelStartCount", 9);
    Analytics::OnLevelStarted(9);
    // The 10 is the count, 9 + 1; the 9 after the colon is the level.
    EXPECT_EQ(Sent(), (Ids{"progression:start:9", "LevelStartCount10:9"}));
}

TEST_F(AnalyticsTest, FirstLevelWonSendsCompleteZeroAndFirstLevelPassedOne) {
    // Passing index 0 reports complete:0, while the milestone carries the level the player is on
    // by then, 1.
    SetLevel(1);
    Analytics::OnLevelPassed(0);
    EXPECT_EQ(Sent(), (Ids{"progression:complete:0", "FirstLevelPassed:1"}));
}

TEST_F(AnalyticsTest, RetentionAcrossLaunches) {
    SetLevel(3);
    // Days are counted by calendar date, not by 24 hours: from 23:55 on May 1 to 0:00 on May 2 is
    // five minutes and yet one day. An event goes out when the difference changes to 1, 2 or 3.
    // The second launch on May 2 finds 1 already stored and sends nothing.
    struct Step {
        const char* name;
        Analytics::LocalTime date;
        Ids conversions;
        int storedDiff;
    } steps[] = {
        {"first launch stores the day and sends nothing", At(2024, 5, 1, 23, 50), {}, -1},
        {"same day later: difference 0, nothing sent", At(2024, 5, 1, 23, 55), {}, 0},
        {"ten minutes later is the next day", At(2024, 5, 2, 0, 0), {"RetentionD1:3"}, 1},
        {"again that day sends nothing", At(2024, 5, 2, 18, 0), {}, 1},
        {"day 2", At(2024, 5, 3), {"RetentionD2:3"}, 2},
        {"day 3", At(2024, 5, 4), {"RetentionD3:3"}, 3},
        {"day 4 is stored and not sent", At(2024, 5, 5), {}, 4},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.name);
        Ids sent = Launch(s.date);
        ASSERT_FALSE(sent.empty());
        // Init() starts the service before it looks at retention, so this event leads in each
        // launch.
        EXPECT_EQ(sent[0], "initialize");
        EXPECT_EQ(Ids(sent.begin() + 1, sent.end()), s.conversions);
        // The reference day stays May 1 through all steps; later launches compare with it and do
        // not move it.
        EXPECT_EQ(PlayerPrefs::GetInt("RetentionD", -1),
                  Analytics::DaysSinceReference(At(2024, 5, 1)));
        // The default of -1 stands for nothing stored, which is the state after the very first
        // launch.
        EXPECT_EQ(PlayerPrefs::GetInt("RetentionDDiff", -1), s.storedDiff);
    }
}

TEST_F(AnalyticsTest, LaunchFourDaysLaterStoresTheDifferenceAndSendsNothing) {
    Launch(At(2024, 2, 27));
    // February 27 to March 2 passes the 28th, the 29th, March 1 and March 2, which makes 4.
    // Skipping from 0 to 4 does not send the days in between.
    EXPECT_EQ(Launch(At(2024, 3, 2)), Ids{"initialize"});  // 2024 is a leap year
    EXPECT_EQ(PlayerPrefs::GetInt("RetentionDDiff"), 4);
}

TEST_F(AnalyticsTest, DaysCountFromTheStartOf2019) {
    // Whole days are cut toward zero, not rounded down. Noon on December 31, 2018 is half a day
    // before the start and gives 0, noon on the 30th is -1.5 and gives -1, and midnight on the
    // 30th is exactly -2. March 1, 2020 is 365 + 31 + 29 = 425.
    struct Case {
        Analytics::LocalTime at;
        int days;
    } cases[] = {
        {At(2019, 1, 1, 0, 0), 0},   {At(2019, 1, 1, 23, 59), 0}, {At(2019, 1, 2, 0, 0), 1},
        {At(2020, 3, 1, 0, 0), 425}, {At(2018, 12, 31, 12), 0},   {At(2018, 12, 30, 12), -1},
        {At(2018, 12, 30, 0), -2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(Analytics::DaysSinceReference(c.at), c.days);
    }
}

TEST_F(AnalyticsTest, TheDeviceDateIsTheDefault) {
    // Read before a source is set, so it comes from the device and can be compared again at the
    // end.
    auto today = Analytics::DaysSinceReference(Analytics::LocalNow());
    Analytics::SetLocalDateSource([] { return At(2030, 1, 1); });
    EXPECT_EQ(Analytics::DaysSinceReference(Analytics::LocalNow()),
              Analytics::DaysSinceReference(At(2030, 1, 1)));
    Analytics::SetLocalDateSource(nullptr);
    EXPECT_GT(today, 1800);  // some time after 2023
    EXPECT_NEAR(Analytics::DaysSinceReference(Analytics::LocalNow()), today, 1);  // midnight
}

TEST_F(AnalyticsTest, QueueIsWorkedOffAtCreationAndThenOnItsSchedule) {
    SetLevel(4);
    // Queued before a component exists: the queue is static and waits for one.
    Analytics::QueueLog("early", EventParams{{"a", "x"}, {"b", 2}});
    Analytics::QueueLog("bare", std::nullopt);
    // Creating the component works off the queue at once, before Init() has run.
    Analytics& a = world.CreateNode("Analytics").AddComponent<Analytics>();
    // Queued events are sent as they are: no level is added.
    EXPECT_EQ(Sent(), (Ids{"early:x:2", "bare"}));
    EXPECT_EQ(Analytics::QueuedCount(), 0u);

    // An unstarted service, so that the initialize event below can be seen to come from Init().
    NewService(false);
    // With empty preferences this is a first launch, so retention adds no event to the ones
    // checked here.
    Analytics::SetLocalDateSource([] { return At(2024, 1, 1); });
    a.Init();
    EXPECT_EQ(Sent(), Ids{"initialize"});
    Analytics::QueueLog("first", std::nullopt);
    // The first pass after Init() comes at about 1 s: nothing at 0.9, the event at 1.1.
    world.StepSeconds(0.9);
    EXPECT_EQ(Sent(), Ids{});
    world.StepSeconds(0.2);
    EXPECT_EQ(Sent(), Ids{"first"});
    Analytics::QueueLog("second", std::nullopt);
    // Passes then follow about 10 s apart. At 10.8 s the event still waits, at 11.2 s it is out,
    // and the last step to 21.2 s takes in the pass at about 21 s.
    world.StepSeconds(9.7);  // 10.8 s
    EXPECT_EQ(Sent(), Ids{});
    world.StepSeconds(0.4);
    EXPECT_EQ(Sent(), Ids{"second"});
    Analytics::QueueLog("third", std::nullopt);
    world.StepSeconds(10);
    EXPECT_EQ(Sent(), Ids{"third"});

    // The schedule belongs to the component and ends with it.
    world.Destroy(&a.node());
    Analytics::QueueLog("orphan", std::nullopt);
    world.StepSeconds(25);
    EXPECT_EQ(Sent(), Ids{});
    // The event is neither sent nor lost; it stays in the static queue until a new component works
    // it off.
    EXPECT_EQ(Analytics::QueuedCount(), 1u);
}

TEST_F(AnalyticsTest, RewardNotReadyCooldownOnRealTime) {
    SetLevel(6);
    // The cooldown is 2 s from the last event sent, with the exact boundary allowed. The refused
    // ask at 1.5 s does not start it again: at 2.0 s the event goes out. At 3.9 s just 1.9 s have
    // passed, at 4.0 s it is 2 again, and a second ask in the same moment is refused.
    struct Step {
        double advance;  // real seconds before the ask
        bool sent;
    } steps[] = {
        {1.5, false},  // within 2 s of the launch's 0
        {0.5, true},   // 2.0 s
        {1.9, false},  // 3.9 s
        {0.1, true},   // 4.0 s
        {0.0, false},
    };
    double t = 0;
    for (auto& s : steps) {
        t += s.advance;
        SCOPED_TRACE(t);
        // Advances the clock before the ask; a step of 0.0 keeps the time where it was.
        world.StepFrame(s.advance);
        Analytics::OnRewardNotReady("shop_mfzs");
        EXPECT_EQ(Sent(), s.sent ? Ids{"rewarded_not_ready:shop_mfzs:6"} : Ids{});
    }
}

TEST_F(AnalyticsTest, DebugLinesOnlyWhileDebugIsOnAndTheClaimLinesAlways) {
    SetLevel(1);
    DebugCapture capture;
    // Debug is off, so this leaves no line in the capture although its events are sent.
    Analytics::OnLevelPassed(0);
    Analytics::OnWinRewardClaim("Skin", "Neon");
    Analytics::OnSkinUnlock("WinRewardSkin", "Neon");
    EXPECT_EQ(capture.Texts(Debug::Level::Info),
              (Ids{"Sending Analytics: WinRewardClaim: Skin_Neon",
                   "Sending Analytics: SkinUnlock: Neon"}));

    capture.Clear();
    // The destructor turns this off again, because the flag is static.
    Log::IsDebug = true;
    Analytics::OnLevelPassed(0);
    Analytics::LogEvent("plain", false);
    Analytics::LogEvent("bare", std::nullopt, false);
    Ids lines;
    for (auto& l : capture.Texts(Debug::Level::Info)) {
        auto at = l.find("] [Analytics] ");
        // 14 is the length of the marker searched for above. A line without it is kept whole and
        // would fail the comparison.
        lines.push_back(at == std::string::npos ? l : l.substr(at + 14));
    }
    // Four lines for three calls: passing level 0 logs both the progression event and the
    // milestone. The overload with a map argument writes its line without the colon after
    // "Sending", even when no map is given.
    EXPECT_EQ(lines, (Ids{"Sending: OnLevelPassed: 0", "Sending FirstLevelPassed, [level, 1]",
                          "Sending: plain", "Sending bare"}));
}

TEST_F(AnalyticsTest, LoaderStepCreatesTheComponentAndFinishesAtOnce) {
    Analytics::QueueLog("waiting", std::nullopt);
    // Built without a world, unlike in the failure test; the component still ends up in the
    // fixture's world, where it is looked up by node name.
    AnalyticsLoader step;
    LoaderTaskPtr task = step.Run();
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->isDone);
    EXPECT_FALSE(task->failed());
    Node* node = world.FindNode("Analytics");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetComponent<Analytics>(), nullptr);
    // Proves that creation really ran, since that is what sends the waiting event.
    EXPECT_EQ(Sent(), Ids{"waiting"});
}

// A service that refuses everything, to make the loader step's creation fail.
class RefusingService : public IAnalyticsService {
public:
    void Initialize() override {}
    void CustomEvent(const std::string& id) override {
        // The id goes into the message so the test can tell which event caused the failure.
        throw std::runtime_error("service refused " + id);
    }
    void ProgressionEvent(ProgressionStatus, const std::string&, const std::string&,
                          const std::string&) override {}
};

TEST_F(AnalyticsTest, LoaderStepFailsWithTheReasonWhenCreationThrows) {
    Sdks::SetAnalytics(std::make_shared<RefusingService>());
    // Needed for the failure: creation throws just because it sends this event. With an empty
    // queue the service would not be called here.
    Analytics::QueueLog("waiting", std::nullopt);
    LoaderTaskPtr task = AnalyticsLoader(&world).Run();
    ASSERT_TRUE(task);
    // A failed step is finished as well, so whoever waits on isDone has to look at failed() too.
    EXPECT_TRUE(task->isDone);
    ASSERT_TRUE(task->failed());
    // Searches for the exception's text inside the error, leaving room for words around it.
    EXPECT_NE(task->error().find("service refused waiting"), std::string::npos) << task->error();
}

}  // namespace
}  // namespace tanglo
