// A fresh install played the way a player plays it, through the sim's own
// commands only: every board won with touches, the win screen's next-level
// button, and from the fifth win on the gift screen, claimed with a video,
// the video closed early, or turned down, up to the twelfth level. Each step
// checks the screen, its controls and texts, the stored progress and the
// events the SDKs were handed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/flow/GamePrefsKeys.h"
#include "game/sim/SimSession.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "support/SimFixture.h"

using namespace tanglo;
using nlohmann::json;
using tanglo::testing::SimFixture;

namespace {

using Events = std::vector<json>;
using Want = std::function<bool(const json&)>;

// Whether the event has every one of the given fields with these values.
Want Is(const json& fields) {
    return [fields](const json& e) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!e.contains(it.key()) || e.at(it.key()) != it.value()) return false;
        return true;
    };
}
Want Publisher(const std::string& type) {
    return Is({{"sdk", "publisher"}, {"type", type}});
}
Want Opened(const std::string& placement) {
    return Is({{"sdk", "publisher"}, {"type", "open"}, {"placement", placement}});
}
Want Closed(const std::string& placement) {
    return Is({{"sdk", "publisher"}, {"type", "close"}, {"placement", placement}});
}
Want Custom(const std::string& name) {
    return Is({{"sdk", "publisher"}, {"type", "custom"}, {"name", name}});
}
Want Progression(const std::string& status) {
    return Is({{"sdk", "analytics"}, {"type", "progression"}, {"status", status}});
}
// Analytics custom events whose id starts with the prefix.
Want AnalyticsIdStarting(const std::string& prefix) {
    return [prefix](const json& e) {
        return e.value("sdk", "") == "analytics" && e.value("type", "") == "custom" &&
               e.value("id", "").rfind(prefix, 0) == 0;
    };
}

Events Matching(const Events& events, const Want& want) {
    Events out;
    for (const json& e : events)
        if (want(e)) out.push_back(e);
    return out;
}

std::vector<std::string> Ids(const Events& events) {
    std::vector<std::string> out;
    for (const json& e : events) out.push_back(e.value("id", ""));
    return out;
}

std::set<std::string> Set(const json& list) {
    std::set<std::string> out;
    for (const json& j : list) out.insert(j.get<std::string>());
    return out;
}

bool Has(const json& list, const std::string& name) {
    return Set(list).count(name) > 0;
}

// How the player leaves the gift screen.
enum class Way { NextLevel, Claim, ClaimClosedEarly, NoThanks };

struct LevelPlan {
    int number;  // as the player sees it
    Way way;
    // The analytics milestones its win and its start send (empty: none).
    const char* passed;
    const char* startCount;
};

class SimPlaythroughTest : public SimFixture {
protected:
    Events TakeEvents() {
        json answer = Run(Cmd("events"));
        return answer["events"].get<Events>();
    }
    // What a player does while a full-screen ad is up: waits for its close
    // button (or, for a video they mean to watch, for the countdown to run
    // out) and presses it.
    void CloseAd(bool watchToTheEnd) {
        for (int i = 0; i < 200; ++i) {
            json s = State();
            bool counting = s["texts"].value("AdOverlay.Countdown", "") != "";
            if (Has(s["controls"], "AdOverlay.Close") && !(watchToTheEnd && counting)) {
                Click("AdOverlay.Close");
                return;
            }
            Seconds(0.25);
        }
        FAIL() << "the ad never offered its close button";
    }
};

TEST_F(SimPlaythroughTest, AFreshInstallPlaysToTheTwelfthLevel) {
    // Every placement the game asks for is ready, and the player closes the
    // ads themselves.
    Ok(Cmd("start",
           {{"ads",
             {{"ready",
               {"banner", "game_win", "level_fail_mfzs", "double_mfzs", "level_win", "load_msg"}},
              {"rewardedFinish", "manual"}}}}));
    json prefs = Prefs();
    EXPECT_FALSE(prefs.contains("LevelKey")) << "nothing is stored before the first win";
    EXPECT_TRUE(prefs.contains("RetentionD")) << "the first launch only notes its day";
    EXPECT_NE(prefs.value("CurrentSelectedSkinGiftName", ""), "") << "a skin gift is promised";

    const LevelPlan plan[] = {
        {1, Way::NextLevel, "FirstLevelPassed:1", ""},
        {2, Way::NextLevel, "", ""},
        {3, Way::NextLevel, "ThirdLevelPassed:3", ""},
        {4, Way::NextLevel, "", ""},
        {5, Way::Claim, "Level5Passed:5", "LevelStartCount5:4"},
        {6, Way::NoThanks, "", ""},
        {7, Way::Claim, "Level7Passed:7", ""},
        {8, Way::ClaimClosedEarly, "", ""},
        {9, Way::Claim, "", ""},
        {10, Way::NoThanks, "Level10Passed:10", "LevelStartCount10:9"},
        {11, Way::Claim, "", ""},
        {12, Way::NoThanks, "", ""},
    };
    int gems = 0;
    // What happened since a level was left belongs to the next one's start.
    Events carried;
    for (const LevelPlan& level : plan) {
        const int n = level.number, index = n - 1;
        const std::string label = "Level " + std::to_string(n);
        const std::string stats = "L_" + std::to_string(n);
        SCOPED_TRACE(label);

        // The board is built and the start screen shown; the first two
        // levels start at once, later ones wait for a tap.
        json s = State();
        EXPECT_EQ(s["level"], index);
        EXPECT_EQ(s["gems"], gems);
        EXPECT_EQ(s["giftProgress"], 0) << "nothing adds gift progress after a win";
        EXPECT_EQ(s["activeSkin"], "default");
        // The first two levels teach with the tutorial hand and its guide
        // text instead of the tap-to-start hint.
        if (index < 2) {
            EXPECT_FALSE(s["texts"].contains("TapToStart.Label"));
            EXPECT_EQ(s["tutorial"]["active"], true);
            EXPECT_EQ(s["tutorial"]["guideText"], index == 0
                                                      ? "Drag the rope into its socket"
                                                      : "Wrap each pin of the rope's colour");
        } else {
            EXPECT_EQ(s["texts"].value("TapToStart.Label", ""), "TAP TO START");
            EXPECT_EQ(s["tutorial"]["active"], false);
        }
        Events events = std::move(carried);
        for (json& e : TakeEvents()) events.push_back(std::move(e));
        auto starts = Matching(events, Publisher("levelStart"));
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["level"], stats);
        if (index < 2) {
            EXPECT_EQ(s["screen"], "Game");
            EXPECT_EQ(s["gameState"], "Playing");
        } else {
            EXPECT_EQ(s["screen"], "Start");
            EXPECT_EQ(s["gameState"], "WaitingToStart");
            EXPECT_EQ(Set(s["controls"]),
                      (std::set<std::string>{"StartScreen.HoopSkins", "StartScreen.Settings",
                                             "StartScreen.TapToStart"}));
            EXPECT_EQ(s["texts"].value("StartScreen.LevelNoText", ""), label);
            EXPECT_EQ(s["texts"].value("StartScreen.GemCountWrapper.GemCountText", ""),
                      std::to_string(gems));
            Click("StartScreen.TapToStart");
            s = State();
            EXPECT_EQ(s["screen"], "Game");
            EXPECT_EQ(s["gameState"], "Playing");
            // A tap on the start screen is the UI's; only a touch on the
            // board puts the hint away.
            EXPECT_TRUE(s["texts"].contains("TapToStart.Label"));
            Events more = TakeEvents();
            events.insert(events.end(), more.begin(), more.end());
        }

        // The game screen: the level number, and from the fifth level on
        // retry, the hint and the video skip.
        EXPECT_EQ(s["texts"].value("GameScreen.LevelNoText", ""), label);
        EXPECT_FALSE(s["texts"].contains("StartScreen.GemCountWrapper.GemCountText"));
        if (index > 3)
            EXPECT_EQ(
                Set(s["controls"]),
                (std::set<std::string>{"GameScreen.Retry", "GameScreen.Hint", "GameScreen.Skip"}));
        else
            EXPECT_TRUE(s["controls"].empty()) << s["controls"];
        auto started = Matching(events, Progression("start"));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["progression"], json::array({std::to_string(index)}));
        std::vector<std::string> startIds =
            Ids(Matching(events, AnalyticsIdStarting("LevelStartCount")));
        EXPECT_EQ(startIds, *level.startCount ? std::vector<std::string>{level.startCount}
                                              : std::vector<std::string>{});
        auto offers = Matching(events, Custom("SKiP"));
        if (index > 3) {
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_EQ(offers[0]["attributes"], json::object({{stats, "0"}}));
        } else {
            EXPECT_TRUE(offers.empty());
        }
        // A fresh install sees no banner until it leaves the fifth win.
        EXPECT_EQ(s["texts"].contains("AdSlots.Banner.Label"), n > 5);

        // Won with touches: the index moves on at once and is stored.
        ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}}));
        s = State();
        EXPECT_EQ(s["screen"], "Win");
        EXPECT_EQ(s["gameState"], "Won");
        EXPECT_EQ(s["level"], n);
        EXPECT_EQ(Prefs()["LevelKey"], n);
        EXPECT_EQ(s["texts"].value("WinScreen.Title", ""), "LEVEL COMPLETE!");
        EXPECT_FALSE(s["texts"].contains("TapToStart.Label")) << "the board was touched";
        events = TakeEvents();
        auto finished = Matching(events, Publisher("levelFinish"));
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0]["level"], stats) << "the level just won";
        auto passed = Matching(events, Progression("complete"));
        ASSERT_EQ(passed.size(), 1u);
        EXPECT_EQ(passed[0]["progression"], json::array({std::to_string(index)}));
        std::vector<std::string> passedIds = Ids(Matching(events, [](const json& e) {
            std::string id = e.value("id", "");
            return e.value("sdk", "") == "analytics" && id.find("Passed:") != std::string::npos;
        }));
        EXPECT_EQ(passedIds, *level.passed ? std::vector<std::string>{level.passed}
                                           : std::vector<std::string>{});
        // The banner makes way for the win screen once the index is past 4.
        EXPECT_EQ(Matching(events, Closed("banner")).size(), n > 4 ? 1u : 0u);

        // The fourth win asks for a rating; closing the popup marks nothing.
        if (n == 4) {
            EXPECT_EQ(s["views"], json::array({"RatePopup"}));
            EXPECT_FALSE(Has(s["controls"], "WinScreen.NextLevel")) << "the popup covers it";
            Click("RatePopup.CloseButton");
            s = State();
            EXPECT_EQ(s["views"], json::array());
            EXPECT_FALSE(Prefs().contains("RatedOnce"));
        }

        if (level.way == Way::NextLevel) {
            ASSERT_LT(n, 5) << "from the fifth win on the gift screen leads on";
            EXPECT_EQ(Set(s["controls"]), std::set<std::string>{"WinScreen.NextLevel"});
            EXPECT_EQ(s["texts"].value("WinScreen.NextLevel.Label", ""), "NEXT LEVEL");
            Click("WinScreen.NextLevel");
            carried = TakeEvents();
            // No ad stands between a win and the next board this early.
            EXPECT_TRUE(Matching(carried, Publisher("open")).empty());
            continue;
        }

        // The gift screen over the win screen: the claim offer at once,
        // "No, thanks" only once 1.5 s have passed.
        ASSERT_GE(n, 5);
        EXPECT_EQ(Set(s["controls"]), std::set<std::string>{"GiftScreen.Claim"});
        EXPECT_EQ(s["texts"].value("GiftScreen.Claim.Amount", ""), "300");
        EXPECT_EQ(Matching(events, Is({{"type", "openNative"}, {"placement", "load_msg"}})).size(),
                  1u);
        Seconds(1.0);  // the screen came up less than half a second before this
        EXPECT_FALSE(Has(State()["controls"], "GiftScreen.LoseGift"));
        Seconds(0.6);
        s = State();
        EXPECT_EQ(Set(s["controls"]),
                  (std::set<std::string>{"GiftScreen.Claim", "GiftScreen.LoseGift"}));
        EXPECT_EQ(s["texts"].value("GiftScreen.LoseGift.Label", ""), "No, thanks");
        TakeEvents();

        const std::string promised = Prefs().value("CurrentSelectedSkinGiftName", "");
        bool paidVideo = level.way == Way::Claim;
        if (level.way == Way::NoThanks) {
            Click("GiftScreen.LoseGift");
        } else {
            Click("GiftScreen.Claim");
            s = State();
            EXPECT_EQ(Set(s["controls"]), std::set<std::string>{"AdOverlay.Close"})
                << "the video covers the game";
            EXPECT_EQ(s["screen"], "Win") << "nothing moves on before the video is over";
            CloseAd(paidVideo);
        }
        events = TakeEvents();
        gems += paidVideo ? 300 : 100;
        auto interstitials = Matching(events, Opened("level_win"));
        auto videoDone = Matching(events, Custom("Video"));
        if (paidVideo) {
            EXPECT_TRUE(interstitials.empty()) << "a watched gift video is the only ad";
            ASSERT_EQ(videoDone.size(), 1u);
            EXPECT_EQ(videoDone[0]["value"], "double_mfzs");
            EXPECT_EQ(Prefs().value("CurrentSelectedSkinGiftName", ""), promised);
        } else {
            // Turned down, or the video closed early: the interstitial, and
            // the promised skin drawn again.
            ASSERT_EQ(interstitials.size(), 1u);
            EXPECT_EQ(interstitials[0]["shown"], true);
            EXPECT_TRUE(videoDone.empty());
            EXPECT_NE(Prefs().value("CurrentSelectedSkinGiftName", ""), "");
            EXPECT_EQ(Prefs()["GiftProgress"], 0);
        }
        // The next board is up under whatever ad shows; the banner comes
        // back with it.
        EXPECT_EQ(Matching(events, Opened("banner")).size(), 1u);
        EXPECT_EQ(Matching(events, Closed("load_msg")).size(), 1u);
        s = State();
        EXPECT_EQ(s["level"], n);
        EXPECT_EQ(s["gems"], gems);
        EXPECT_EQ(Prefs()["GemKey"], gems);
        carried = std::move(events);
        if (!paidVideo) CloseAd(false);
        EXPECT_EQ(State()["texts"].value("AdSlots.Banner.Label", ""), "Advertisement");
    }

    json s = State();
    EXPECT_EQ(s["level"], 12);
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["texts"].value("StartScreen.LevelNoText", ""), "Level 13");
    EXPECT_EQ(s["gems"], 4 * 300 + 4 * 100);
    prefs = Prefs();
    EXPECT_EQ(prefs["LevelKey"], 12);
    EXPECT_EQ(prefs["LevelStartCount"], 12);
    EXPECT_EQ(prefs["SKiP"], 12) << "the last level number whose skip offer was reported";
    EXPECT_FALSE(prefs.contains("RetentionDDiff")) << "one day, one launch";
}

// The same walk as a script for `tanglo sim`, kept runnable: every line is
// answered without an error and it ends where the player above ends.
TEST_F(SimPlaythroughTest, TheDocumentedScriptPlaysToTheTwelfthLevel) {
    std::ifstream in(std::string(TANGLO_SOURCE_DIR) + "/docs/playthrough.jsonl");
    ASSERT_TRUE(in) << "docs/playthrough.jsonl";
    std::string line;
    int commands = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++commands;
        json answer = json::parse(sim.HandleLine(line));
        ASSERT_FALSE(answer.contains("error")) << line << " -> " << answer.dump();
        if (line.find("\"solve\"") != std::string::npos) {
            ASSERT_EQ(answer, json::object({{"won", true}})) << line;
        }
    }
    EXPECT_GT(commands, 12);
    json s = State();
    EXPECT_EQ(s["level"], 12);
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["gems"], 4 * 300 + 4 * 100);
}

// The key table the stores check saved files against must know every key
// the game writes, with the type it writes there; otherwise a player's own
// file would be set aside as wrong, or a wrong one taken.
TEST_F(SimPlaythroughTest, EveryKeyTheGameStoresHasItsTypeInTheKeyTable) {
    std::ifstream in(std::string(TANGLO_SOURCE_DIR) + "/docs/playthrough.jsonl");
    ASSERT_TRUE(in) << "docs/playthrough.jsonl";
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') sim.HandleLine(line);
    Ok(Cmd("restart", json::object({{"days", 2}})));
    const PrefsKeyTypes types = GamePrefsKeys::Types();
    json prefs = Prefs();
    EXPECT_GE(prefs.size(), 8u);
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        SCOPED_TRACE(it.key());
        auto type = types.TypeOf(it.key());
        ASSERT_TRUE(type.has_value()) << "not in GamePrefsKeys";
        switch (*type) {
            case PrefsKeyTypes::Type::Int:
                EXPECT_TRUE(it->is_number_integer());
                break;
            case PrefsKeyTypes::Type::Float:
                EXPECT_TRUE(it->is_number());
                break;
            case PrefsKeyTypes::Type::String:
                EXPECT_TRUE(it->is_string());
                break;
        }
    }
}

}  // namespace
