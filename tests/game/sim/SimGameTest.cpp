// The whole game loop through the sim: boot, the three level screens, wins,
// retries and skips, ads, the stored progress and relaunches.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/UIManager.h"
#include "game/flow/WinScreen.h"
#include "game/sim/SimSession.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPath.h"
#include "support/SimFixture.h"

using namespace tanglo;
using nlohmann::json;
using tanglo::testing::SimFixture;

namespace {

// Whole days from 2019-01-01 to the date, as the retention check counts.
int DaysSince2019(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    // Both dates become day counts and are subtracted, so leap days are included: 2026-01-01 gives
    // 7 * 365 + 2 = 2557, and 2019-01-01 itself gives 0.
    return static_cast<int>((sys_days(year_month_day{year(y), month(m), day(d)}) -
                             sys_days(year_month_day{year(2019), month(1), day(1)}))
                                .count());
}

// Matches a whole list entry, not a part of it, so a control has to be given by its full name.
bool Has(const json& list, const std::string& name) {
    for (const json& j : list)
        if (j == name) return true;
    return false;
}

// Adds to the sim fixture a start with chosen prefs and ads, and a small way to pick events:
// Events fetches them, Matching filters them, and Publisher, Custom, Opened and AnalyticsId build
// the filters on top of Is.
class SimGameTest : public SimFixture {
protected:
    void Start(json prefs = json::object(), json ads = nullptr) {
        json cmd = Cmd("start");
        cmd["prefs"] = prefs;
        if (!ads.is_null()) cmd["ads"] = ads;
        Ok(cmd);
    }
    // Fetching empties the sim's list, so a test that checks several things must keep the returned
    // events. A call whose result is dropped clears what came before, and later counts then cover
    // only the steps after it.
    std::vector<json> Events() {
        json answer = Run(Cmd("events"));
        std::vector<json> out;
        for (const json& e : answer["events"]) out.push_back(e);
        return out;
    }
    static std::vector<json> Matching(const std::vector<json>& events,
                                      const std::function<bool(const json&)>& want) {
        std::vector<json> out;
        for (const json& e : events)
            if (want(e)) out.push_back(e);
        return out;
    }
    // Whether the event has every one of the given fields with these values.
    static std::function<bool(const json&)> Is(const json& fields) {
        // fields is captured by copy, because the callers pass temporaries that are gone by the
        // time the filter runs. Extra fields in the event are ignored, and an empty set of fields
        // would match anything.
        return [fields](const json& e) {
            for (auto it = fields.begin(); it != fields.end(); ++it)
                if (!e.contains(it.key()) || e.at(it.key()) != it.value()) return false;
            return true;
        };
    }
    static auto Publisher(const std::string& type) {
        return Is(json::object({{"sdk", "publisher"}, {"type", type}}));
    }
    static auto Custom(const std::string& name) {
        return Is(json::object({{"sdk", "publisher"}, {"type", "custom"}, {"name", name}}));
    }
    static auto Opened(const std::string& placement) {
        return Is(json::object({{"sdk", "publisher"}, {"type", "open"}, {"placement", placement}}));
    }
    static auto AnalyticsId(const std::string& id) {
        return Is(json::object({{"sdk", "analytics"}, {"type", "custom"}, {"id", id}}));
    }
    // Wins the board in play with its stored solution.
    void Win() { ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}})); }
};

TEST_F(SimGameTest, AFreshInstallOpensTheFirstLevelInPlay) {
    json s = State();
    EXPECT_EQ(s["screen"], "Game");
    EXPECT_EQ(s["level"], 0);
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["gems"], 0);
    EXPECT_EQ(s["giftProgress"], 0);
    EXPECT_EQ(s["activeSkin"], "default");
    // The stored index counts from 0, the labels and the L_ names in events from 1.
    EXPECT_EQ(s["texts"]["GameScreen.LevelNoText"], "Level 1");
    // The first four levels offer neither retry nor skip.
    EXPECT_FALSE(Has(s["controls"], "GameScreen.Retry"));
    EXPECT_FALSE(Has(s["controls"], "GameScreen.Skip"));
    EXPECT_EQ(s["infoText"]["alpha"], 0.0);

    std::vector<json> events = Events();
    auto levelStarts = Matching(events, Publisher("levelStart"));
    ASSERT_EQ(levelStarts.size(), 1u);
    EXPECT_EQ(levelStarts[0]["level"], "L_1");
    EXPECT_TRUE(Matching(events, Opened("banner")).empty()) << "no banner before index 4";
    auto started =
        Matching(events, Is(json::object({{"sdk", "analytics"}, {"type", "progression"}})));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(Events().empty()) << "events are handed out once";
}

TEST_F(SimGameTest, AWinAdvancesAndStoresTheIndexAndShowsTheWinScreen) {
    // Drops the boot events, so the counts below are those of the win alone.
    Events();
    Win();
    json s = State();
    EXPECT_EQ(s["screen"], "Win");
    // The index moves on and is stored at the win itself, before the next-level button is pressed.
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(Prefs()["LevelKey"], 1);
    EXPECT_TRUE(Has(s["controls"], "WinScreen.NextLevel"));
    EXPECT_EQ(s["texts"]["WinScreen.Title"], "LEVEL COMPLETE!");
    EXPECT_FALSE(Has(s["controls"], "GameScreen.Retry")) << "the win screen covers the board";

    std::vector<json> events = Events();
    EXPECT_EQ(Matching(events, AnalyticsId("FirstLevelPassed:1")).size(), 1u);
    auto finished = Matching(events, Publisher("levelFinish"));
    ASSERT_EQ(finished.size(), 1u);
    // The event names the level just finished, although the stored index is already 1.
    EXPECT_EQ(finished[0]["level"], "L_1");

    // The confetti goes with the screen.
    World& world = sim.world();
    // The confetti is a root node rather than a child of the win screen, so the roots of each
    // scene are searched for it.
    Node* confetti = nullptr;
    for (auto& scene : world.scenes())
        if (Node* c = scene->FindRoot("Confetti")) confetti = c;
    ASSERT_NE(confetti, nullptr);
    // A Ref turns false once its node is destroyed, so it can be tested after the click; the plain
    // pointer could not.
    Ref<Node> ref = confetti;
    // The screen fades in and its button pulses while it waits.
    Node* next = UIPath::Find(world, "WinScreen/NextLevel");
    ASSERT_NE(next, nullptr);
    Seconds(0.8);
    EXPECT_GT(next->localScale().x, 1.01f);
    EXPECT_LE(next->localScale().x, WinScreen::PulseScale + 1e-4f);
    EXPECT_FLOAT_EQ(next->parent()->GetComponent<CanvasGroup>()->alpha(), 1.f);

    Click("WinScreen.NextLevel");
    EXPECT_FALSE(ref);
    EXPECT_EQ(next->localScale(), Vector3(1.f)) << "the pulse stops with the screen";
    s = State();
    // Index 1 starts at once, like index 0.
    EXPECT_EQ(s["screen"], "Game");
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["texts"]["GameScreen.LevelNoText"], "Level 2");
    // The sim follows the game onto the next board.
    EXPECT_NE(s["board"], "First rope");
    Win();
    EXPECT_EQ(State()["level"], 2);
}

TEST_F(SimGameTest, FromTheThirdLevelTheStartScreenWaitsForATap) {
    // Index 2 is the first that waits; indices 0 and 1 go straight into play.
    Start(json::object({{"LevelKey", 2}, {"GemKey", 75}}));
    json s = State();
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["gameState"], "WaitingToStart");
    EXPECT_EQ(s["gems"], 75);
    EXPECT_EQ(s["texts"]["StartScreen.LevelNoText"], "Level 3") << "borrowed from the game screen";
    EXPECT_EQ(s["texts"]["StartScreen.GemCountWrapper.GemCountText"], "75");
    EXPECT_EQ(s["texts"]["TapToStart.Label"], "TAP TO START");
    EXPECT_TRUE(Has(s["controls"], "StartScreen.TapToStart"));

    Click("StartScreen.TapToStart");
    s = State();
    EXPECT_EQ(s["screen"], "Game");
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["texts"]["GameScreen.LevelNoText"], "Level 3");
    EXPECT_FALSE(s["texts"].contains("StartScreen.GemCountWrapper.GemCountText"));
}

TEST_F(SimGameTest, TheHintGoesWithTheFirstTouchOnTheBoardNotWithTheUi) {
    Start(json::object({{"LevelKey", 2}}));
    auto hint = [this] { return State()["texts"].contains("TapToStart.Label"); };
    ASSERT_TRUE(hint());
    // The start screen takes the tap: play starts, the hint stays.
    Click("StartScreen.TapToStart");
    ASSERT_EQ(State()["gameState"], "Playing");
    EXPECT_TRUE(hint());
    Ok(Cmd("touch", json::object({{"phase", "began"}, {"x", 0}, {"y", 0}, {"overUI", true}})));
    // The touch is ended as well, so that the one on the board below starts anew.
    Ok(Cmd("touch", json::object({{"phase", "ended"}, {"x", 0}, {"y", 0}, {"overUI", true}})));
    EXPECT_TRUE(hint()) << "a touch the UI takes is not a touch on the board";

    // A touch on the board away from every knob still puts it away, and
    // picks nothing up.
    json s = State();
    Vector2 spot(0.f);
    // The spot has to be more than one unit from the knob of each rope, or the touch could pick a
    // rope up. The first candidate that is clear of them all is taken.
    for (Vector2 candidate : {Vector2(0, 0), Vector2(-2, 2), Vector2(2, -2), Vector2(2, 2)}) {
        bool clear = true;
        for (const json& r : s["ropes"])
            clear = clear && Magnitude(candidate - Vector2(r["knob"][0].get<float>(),
                                                           r["knob"][1].get<float>())) > 1.f;
        if (clear) {
            spot = candidate;
            break;
        }
    }
    // Without overUI this counts as a touch on the board.
    Ok(Cmd("touch", json::object({{"phase", "began"}, {"x", spot.x}, {"y", spot.y}})));
    s = State();
    EXPECT_FALSE(s["texts"].contains("TapToStart.Label"));
    EXPECT_EQ(s["pulledRope"], nullptr);
    Ok(Cmd("touch", json::object({{"phase", "ended"}, {"x", spot.x}, {"y", spot.y}})));
    // The next level shows it again.
    Win();
    Click("WinScreen.NextLevel");
    EXPECT_TRUE(hint());
}

TEST_F(SimGameTest, AHintLeftUpLiesUnderTheWinAndGiftScreens) {
    // A skip wins without a touch on the board, so nothing put the hint away.
    Start(json::object({{"LevelKey", 4}}),
          json::object({{"ready", {"level_fail_mfzs"}}, {"rewardedFinish", "watched"}}));
    Click("StartScreen.TapToStart");
    Click("GameScreen.Skip");
    // The skip becomes a win once the rewarded video has run out, so time has to pass first.
    Seconds(5.5);
    json s = State();
    ASSERT_EQ(s["screen"], "Win");
    ASSERT_TRUE(s["texts"].contains("TapToStart.Label"));
    World& world = sim.world();
    auto* ui = world.FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    Node* hint = ui->TapToStart.Get();
    Node* win = UIPath::Find(world, "WinScreen");
    Node* gift = UIPath::Find(world, "GiftScreen");
    ASSERT_TRUE(hint && win && gift);
    // Sibling indices can be compared only among children of one parent, so that is made sure of
    // first.
    ASSERT_EQ(hint->parent(), win->parent());
    ASSERT_EQ(gift->parent(), win->parent());
    // Later siblings draw over earlier ones.
    EXPECT_LT(hint->GetSiblingIndex(), win->GetSiblingIndex());
    EXPECT_LT(hint->GetSiblingIndex(), gift->GetSiblingIndex());
}

TEST_F(SimGameTest, RetryAndSkipFromTheFifthLevelWithTheSkipGuard) {
    // Index 4 is level 5, the first to offer retry and skip. The skip's video is made ready, and
    // rewardedFinish false makes it end without a reward.
    Start(json::object({{"LevelKey", 4}}),
          json::object({{"ready", {"level_fail_mfzs"}}, {"rewardedFinish", false}}));
    Events();
    Click("StartScreen.TapToStart");
    json s = State();
    EXPECT_TRUE(Has(s["controls"], "GameScreen.Retry"));
    ASSERT_TRUE(Has(s["controls"], "GameScreen.Skip"));
    EXPECT_EQ(s["texts"]["GameScreen.Skip.Label"], "SKIP");
    std::vector<json> events = Events();
    auto offers = Matching(events, Custom("SKiP"));
    ASSERT_EQ(offers.size(), 1u);
    // The attribute pairs the level's name with the outcome: "0" for offered, "-1" for closed
    // early and, in the next test, "1" for watched.
    EXPECT_EQ(offers[0]["attributes"], json::object({{"L_5", "0"}}));

    // A skip whose video is closed early: no win, and the button stays away.
    Click("GameScreen.Skip");
    // A short step is enough for the closed video to report back, and it leaves the one-second
    // guard running for the presses below.
    Seconds(0.1);
    s = State();
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["level"], 4);
    EXPECT_FALSE(Has(s["controls"], "GameScreen.Skip"));
    events = Events();
    EXPECT_EQ(Matching(events, Opened("level_fail_mfzs")).size(), 1u);
    auto declined = Matching(events, Custom("SKiP"));
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(declined[0]["attributes"], json::object({{"L_5", "-1"}}));

    // Retry rebuilds the same level; the game screen offers the skip again,
    // but within a second of the last paid skip a press does nothing.
    Click("GameScreen.Retry");
    s = State();
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["level"], 4);
    events = Events();
    // Retry opens a placement of its own, named game_win, and reports the level to analytics as
    // failed.
    EXPECT_EQ(Matching(events, Opened("game_win")).size(), 1u);
    EXPECT_EQ(
        Matching(events, Is(json::object(
                             {{"sdk", "analytics"}, {"type", "progression"}, {"status", "fail"}})))
            .size(),
        1u);
    Click("StartScreen.TapToStart");
    ASSERT_TRUE(Has(State()["controls"], "GameScreen.Skip"));
    Click("GameScreen.Skip");
    events = Events();
    EXPECT_TRUE(Matching(events, Opened("level_fail_mfzs")).empty()) << "inside the guard";
    EXPECT_TRUE(Matching(events, Custom("SKiP")).empty()) << "the offer is reported once per level";

    // Moves past the guard; the level is then rebuilt by another retry, and the skip opens its
    // video again.
    Seconds(1.0);
    Click("GameScreen.Retry");
    Click("StartScreen.TapToStart");
    Click("GameScreen.Skip");
    EXPECT_EQ(Matching(Events(), Opened("level_fail_mfzs")).size(), 1u);
}

TEST_F(SimGameTest, AWatchedSkipWinsAndFromTheSixthLevelTheGiftScreenLeadsOn) {
    // The banner is made ready too, as this test also follows it from opening to closing.
    Start(json::object({{"LevelKey", 4}}),
          json::object({{"ready", {"level_fail_mfzs", "banner"}}, {"rewardedFinish", true}}));
    EXPECT_EQ(Matching(Events(), Opened("banner")).size(), 1u) << "index 4 opens the banner";
    Click("StartScreen.TapToStart");
    Click("GameScreen.Skip");
    json covered = State();
    // rfind with position 0 looks only at the start of the name, so this tests for the AdOverlay
    // prefix: no control of the game may be offered while the video plays.
    for (const json& c : covered["controls"])
        EXPECT_EQ(c.get<std::string>().rfind("AdOverlay.", 0), 0u) << "the video covers the game";
    Seconds(5.5);
    json s = State();
    EXPECT_EQ(s["gameState"], "Won");
    EXPECT_EQ(s["level"], 5);
    EXPECT_EQ(s["screen"], "Win");
    std::vector<json> events = Events();
    auto video = Matching(events, Custom("Video"));
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0]["value"], "level_fail_mfzs");
    auto skips = Matching(events, Custom("SKiP"));
    ASSERT_EQ(skips.size(), 2u);
    EXPECT_EQ(skips[0]["attributes"], json::object({{"L_5", "0"}})) << "offered";
    EXPECT_EQ(skips[1]["attributes"], json::object({{"L_5", "1"}})) << "watched";
    auto closed = Matching(
        events,
        Is(json::object({{"sdk", "publisher"}, {"type", "close"}, {"placement", "banner"}})));
    EXPECT_EQ(closed.size(), 1u) << "the banner goes";
    // The new index is 5 here. In the test below, a win that leads to index 4 still shows the
    // button, so the two tests hold the boundary between them.
    EXPECT_FALSE(Has(s["controls"], "WinScreen.NextLevel")) << "the gift screen owns the way on";
}

TEST_F(SimGameTest, WinningTheFourthLevelStillShowsTheNextLevelButton) {
    Start(json::object({{"LevelKey", 3}}));
    Click("StartScreen.TapToStart");
    Win();
    json s = State();
    EXPECT_EQ(s["level"], 4);
    // The rate popup asks first; behind it the win screen waits.
    EXPECT_EQ(s["views"], json::array({"RatePopup"}));
    Click("RatePopup.CloseButton");
    s = State();
    EXPECT_TRUE(Has(s["controls"], "WinScreen.NextLevel"));
    Click("WinScreen.NextLevel");
    EXPECT_EQ(State()["screen"], "Start");
}

TEST_F(SimGameTest, EveryShownTextHasItsFinalWording) {
    // A '#' in a text counts as wording that is not final, so finding one fails the check. The
    // list must not be empty, or the loop would pass without looking at a single text.
    auto check = [this](const char* where) {
        json s = State();
        ASSERT_FALSE(s["texts"].empty()) << where;
        for (auto it = s["texts"].begin(); it != s["texts"].end(); ++it)
            EXPECT_EQ(it.value().get<std::string>().find('#'), std::string::npos)
                << where << ": " << it.key() << " = " << it.value();
    };
    check("game");
    Win();
    Seconds(0.5);
    check("win");
    // Index 6 with the skip video ready brings up the start screen and then the skip button, whose
    // texts the earlier checks don't reach.
    Start(json::object({{"LevelKey", 6}}), json::object({{"ready", {"level_fail_mfzs"}}}));
    check("start");
    Click("StartScreen.TapToStart");
    check("game with skip");
}

TEST_F(SimGameTest, TheCanvasIsFittedToTheScreenAtBoot) {
    struct Case {
        int w, h;
        float match, trim;
    };
    // The tall 1080 x 2340 screen loses 75 units of height and the 9:16 one nothing; the 3:4
    // screen keeps its full height too but gets a lower match value.
    const Case cases[] = {{1080, 2340, 0.5f, 75}, {1080, 1920, 0.5f, 0}, {1536, 2048, 0.33f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The size is set before the start because the canvas is fitted at boot.
        Ok(Cmd("screen", json::object({{"width", c.w}, {"height", c.h}})));
        Start();
        auto* ui = sim.world().FindObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        auto* scaler = ui->GetComponent<CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        RectTransform* rt = RectTransform::Of(ui->node());
        EXPECT_EQ(rt->sizeDelta(), Vector2(0, -c.trim));
        // The level label sits inside the fitted canvas, below the trimmed strip.
        Node* label = UIPath::Find(sim.world(), "GameScreen/LevelNoText");
        ASSERT_NE(label, nullptr);
        Rect r = RectTransform::Of(*label)->screenRect();
        // Pixels per canvas unit, needed because trim is in canvas units and screenRect in pixels.
        // y grows upwards, so the label's top edge is its y plus its height: at a scale of 1 it
        // may reach 2340 - 75 = 2265 pixels on the tall screen.
        float scale = static_cast<float>(c.w) / rt->rect().width;
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.x + r.width, static_cast<float>(c.w) + 0.5f);
        EXPECT_LE(r.y + r.height, static_cast<float>(c.h) - c.trim * scale + 0.5f);
    }
}

TEST_F(SimGameTest, RestartKeepsTheStoreAndMovesTheDate) {
    Start(json::object({{"LevelKey", 4}}), json::object({{"ready", {"level_fail_mfzs"}}}));
    Click("StartScreen.TapToStart");
    // The offer for level 5 has been reported by now and is dropped here, so a second report after
    // the relaunch would stand out.
    Events();
    Ok(Cmd("restart"));
    json s = State();
    EXPECT_EQ(s["level"], 4);
    EXPECT_EQ(s["screen"], "Start");
    // Frame 0 shows a new run of the game, while the level comes from the store.
    EXPECT_EQ(s["frame"], 0);
    Click("StartScreen.TapToStart");
    EXPECT_TRUE(Matching(Events(), Custom("SKiP")).empty())
        << "the offer for level 5 was reported before the relaunch";

    // Retention: the first day is kept, a launch two days on is day 2 (the
    // id ends in the level index at launch).
    int firstDay = DaysSince2019(2026, 1, 1);
    EXPECT_EQ(Prefs()["RetentionD"], firstDay);
    // Only the launch date moves on; the stored first day stays, and the difference of 2 is stored
    // beside it and goes into the analytics id.
    Ok(Cmd("restart", json::object({{"days", 2}})));
    json prefs = Prefs();
    EXPECT_EQ(prefs["RetentionD"], firstDay);
    EXPECT_EQ(prefs["RetentionDDiff"], 2);
    EXPECT_EQ(Matching(Events(), AnalyticsId("RetentionD2:4")).size(), 1u);
}

TEST_F(SimGameTest, StartTakesTheDateAndPrefsAndChecksThemAll) {
    Ok(json::parse(R"({"cmd":"start","prefs":{"LevelKey":7,"ActiveSkin_Hoop":"default"},
                       "date":"2026-12-23T10:00:00"})"));
    // The time of day plays no part: 2026-12-23 is 2557 + 356 = 2913 days after the start of 2019.
    EXPECT_EQ(Prefs()["RetentionD"], DaysSince2019(2026, 12, 23));
    EXPECT_EQ(State()["level"], 7);

    // The whole state is kept as text and compared once after all the bad commands, so one that
    // was applied in part before being refused would show.
    const std::string before = State().dump();
    // Each pair is a command and a piece of text its error must contain, so the message has to
    // name the field or value it refuses. 2026-02-30 is well formed but no real date, and redy is
    // a misspelt key that must not be ignored.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"cmd":"start","prefs":{"LevelKey":[]}})", "prefs"},
        {R"({"cmd":"start","prefs":3})", "prefs"},
        {R"({"cmd":"start","prefs":{"LevelKey":"seven"}})", "\"LevelKey\": a string, expected an int"},
        {R"({"cmd":"start","prefs":{"SkinUnlock_Hoop_gold":"yes"}})", "SkinUnlock_Hoop_gold"},
        {R"({"cmd":"start","ads":{"ready":["no_such_ad"]}})", "no_such_ad"},
        {R"({"cmd":"start","ads":{"rewardedFinish":"maybe"}})", "rewardedFinish"},
        {R"({"cmd":"start","ads":{"redy":"all"}})", "redy"},
        {R"({"cmd":"start","date":"2026-02-30T10:00:00"})", "date"},
        {R"({"cmd":"start","date":"tomorrow"})", "date"},
        {R"({"cmd":"start","seed":1})", "seed"},
        {R"({"cmd":"restart","days":-1})", "days"},
        {R"({"cmd":"level","index":10000})", "index"},
        {R"({"cmd":"level","index":"3"})", "index"},
        {R"({"cmd":"click","target":"GameScreen.Nope"})", "GameScreen.Nope"},
        {R"({"cmd":"click"})", "target"},
        {R"({"cmd":"key","key":"home"})", "key"},
        {R"({"cmd":"prefs","all":true})", "all"},
    };
    for (const auto& [line, mention] : bad) {
        json answer = json::parse(sim.HandleLine(line));
        ASSERT_TRUE(answer.contains("error")) << line;
        EXPECT_NE(answer["error"].get<std::string>().find(mention), std::string::npos)
            << line << " -> " << answer.dump();
    }
    EXPECT_EQ(State().dump(), before);
}

TEST_F(SimGameTest, ClicksGoThroughTheRealHitTest) {
    // Run is used instead of Click because an error is the expected answer. At index 0 the retry
    // button isn't shown, so the refusal says hidden.
    json answer = Run(Cmd("click", json::object({{"target", "GameScreen.Retry"}})));
    ASSERT_TRUE(answer.contains("error"));
    EXPECT_NE(answer["error"].get<std::string>().find("hidden"), std::string::npos) << answer;

    // Under a full-screen ad nothing of the game can be pressed.
    Start(json::object({{"LevelKey", 4}}),
          json::object({{"ready", {"level_fail_mfzs"}}, {"rewardedFinish", "manual"}}));
    // The manual setting keeps the video open until its close button is pressed, which holds the
    // game covered for the checks below.
    Click("StartScreen.TapToStart");
    Click("GameScreen.Skip");
    answer = Run(Cmd("click", json::object({{"target", "GameScreen.Retry"}})));
    ASSERT_TRUE(answer.contains("error"));
    // This time the button belongs to the level in play, but the ad lies over it, so the reason
    // differs.
    EXPECT_NE(answer["error"].get<std::string>().find("covered"), std::string::npos) << answer;
    json s = State();
    // Only one control can be pressed, the ad's own, and its name is then taken from the list.
    ASSERT_EQ(s["controls"].size(), 1u) << s["controls"];
    // The ad's own close button is a control too; closing early pays nothing.
    Click(s["controls"][0].get<std::string>());
    EXPECT_EQ(State()["gameState"], "Playing");
    EXPECT_TRUE(Has(State()["controls"], "GameScreen.Retry"));
}

TEST_F(SimGameTest, LevelCommandRebuildsLikeTheDebugView) {
    // Jumping to a level stores the index as well and opens that level as a normal start would:
    // index 7 waits on the start screen, index 1 below goes into play at once.
    Ok(Cmd("level", json::object({{"index", 7}})));
    json s = State();
    EXPECT_EQ(s["level"], 7);
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["texts"]["StartScreen.LevelNoText"], "Level 8");
    EXPECT_EQ(Prefs()["LevelKey"], 7);
    Ok(Cmd("level", json::object({{"index", 1}})));
    EXPECT_EQ(State()["gameState"], "Playing");
    EXPECT_EQ(State()["frame"], 0) << "rebuilding takes no frame";
}

TEST_F(SimGameTest, BackKeyAsksTheSdkForItsExitDialog) {
    // Clears the boot events, so a request found below can only come from the back key.
    Events();
    Ok(Cmd("key", json::object({{"key", "back"}})));
    auto asked = Matching(Events(), Publisher("exitDialogSupported"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(State()["gameState"], "Playing");
}

}  // namespace
