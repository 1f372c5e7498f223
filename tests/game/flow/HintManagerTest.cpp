// The hint through the sim, as a player meets it: the button from the fifth
// level, its price in gems or a video, the stored solution's next rope
// played by the hand (turned with a turned board) until a drag, and retry
// first on a board gone astray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ads/OltrixMgr.h"
#include "game/flow/HintManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLoader.h"
#include "platform/core/Assets.h"
#include "support/SimFixture.h"

using namespace tanglo;
using nlohmann::json;
using tanglo::testing::SimFixture;

namespace {

bool Has(const json& list, const std::string& name) {
    for (const json& j : list)
        if (j == name) return true;
    return false;
}

// Two free ropes, Red low and Blue high, each straight across to its
// socket; a Red pin under the red rope's way. The stored order plays Blue
// first, so "next" is not simply the first hole.
json TwoRopes() {
    return json::parse(R"({
      "name": "Hint board",
      "holes": [{"color": "Red", "position": [-1.5, -2]}, {"color": "Blue", "position": [-1.5, 2]}],
      "sockets": [{"color": "Red", "position": [1.5, -2]}, {"color": "Blue", "position": [1.5, 2]}],
      "wallPins": [{"color": "Red", "position": [0, -3],
                    "polygon": [[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25], [-0.25, 0.25]]}],
      "solution": [{"hole": 1, "waypoints": [[0, 1.2], [1.5, 2]]},
                   {"hole": 0, "waypoints": [[0, -3.8], [1.5, -2]]}]
    })");
}

class HintManagerTest : public SimFixture {
protected:
    void Start(int level, int gems, json ads = nullptr) {
        json cmd = Cmd("start", {{"prefs", {{"LevelKey", level}, {"GemKey", gems}}}});
        if (!ads.is_null()) cmd["ads"] = ads;
        Ok(cmd);
        Events();
    }
    void Board(bool turned = false) {
        Ok(Cmd("board", {{"level", TwoRopes()}, {"turned", turned}}));
        Ok(Cmd("frames", {{"n", 2}}));
    }
    std::vector<json> Events() {
        json answer = Run(Cmd("events"));
        std::vector<json> out;
        for (const json& e : answer["events"]) out.push_back(e);
        return out;
    }
    static size_t Count(const std::vector<json>& events, const json& fields) {
        size_t n = 0;
        for (const json& e : events) {
            bool all = true;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                all = all && e.contains(it.key()) && e.at(it.key()) == it.value();
            n += all;
        }
        return n;
    }
    static json HintEvent(int level) {
        return {{"sdk", "analytics"}, {"type", "custom"}, {"id", "Hint:" + std::to_string(level)}};
    }
    // Steers rope `i`'s knob through world points, as a player watching the
    // knob (not the finger) does, and lets go at the last.
    void DragKnob(int i, std::vector<std::vector<float>> to) {
        auto knob = [&] {
            json k = State()["ropes"][i]["knob"];
            return std::vector<float>{k[0].get<float>(), k[1].get<float>()};
        };
        std::vector<float> finger = knob();
        auto touch = [&](const char* phase) {
            Ok(Cmd("touch", {{"phase", phase}, {"x", finger[0]}, {"y", finger[1]}}));
        };
        touch("began");
        for (const auto& target : to)
            for (int f = 0; f < 200; ++f) {
                std::vector<float> k = knob();
                float dx = target[0] - k[0], dy = target[1] - k[1];
                float d = std::sqrt(dx * dx + dy * dy);
                if (d < 0.02f) break;
                float step = std::min(0.1f, d) / d;
                finger = {finger[0] + dx * step, finger[1] + dy * step};
                touch("moved");
            }
        touch("ended");
        Ok(Cmd("frames", {{"n", 20}}));
    }
};

TEST_F(HintManagerTest, TheButtonComesWithSkipAtTheFifthLevel) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        Start(level, 500, json{{"ready", "all"}});
        Click("StartScreen.TapToStart");
        EXPECT_EQ(Has(State()["controls"], "GameScreen.Hint"), level == 4);
        EXPECT_EQ(Has(State()["controls"], "GameScreen.Skip"), level == 4);
    }
}

TEST_F(HintManagerTest, TheHandPlaysTheNextStoredRopeTurnedWithTheBoard) {
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "upright");
        const float s = turned ? -1.f : 1.f;
        Start(6, 500);
        Board(turned);
        Click("GameScreen.Hint");
        json st = State();
        ASSERT_EQ(st["hint"]["showing"], "rope") << st["hint"];
        // Blue (hole 1) is stored first; its way starts at its knob.
        EXPECT_EQ(st["hint"]["hole"], 1);
        json path = st["hint"]["path"];
        ASSERT_EQ(path.size(), 3u);
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(path[0][axis].get<float>(), st["ropes"][1]["knob"][axis].get<float>(),
                        1e-4);
        const float want[2][2] = {{0, 1.2f}, {1.5f, 2}};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(path[k + 1][0].get<float>(), s * want[k][0], 1e-4);
            EXPECT_NEAR(path[k + 1][1].get<float>(), s * want[k][1], 1e-4);
        }
        EXPECT_EQ(st["gems"], 400);

        // Blue pinned along its way: the next hint is Red's, through the
        // stored waypoint below its pin.
        DragKnob(1, {{0, s * 1.2f}, {s * 1.5f, s * 2}});
        ASSERT_EQ(State()["ropes"][1]["pinned"], true);
        Click("GameScreen.Hint");
        st = State();
        ASSERT_EQ(st["hint"]["showing"], "rope");
        EXPECT_EQ(st["hint"]["hole"], 0);
        EXPECT_NEAR(st["hint"]["path"][1][1].get<float>(), s * -3.8f, 1e-4);
        EXPECT_EQ(st["gems"], 300) << "each hint is paid";
    }
}

TEST_F(HintManagerTest, EveryShippedBoardFreshGetsItsFirstStoredRope) {
    // Some turned boards start with a rope lying across a pin of another
    // colour; as laid out, that is no reason to send the player to retry.
    Start(6, 1000000);
    for (const auto& file :
         Assets::ListJson(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets" / "levels")) {
        LevelData data = LoadLevelFile(file);
        ASSERT_FALSE(data.solution.empty()) << file;
        for (bool turned : {false, true}) {
            SCOPED_TRACE(file.filename().string() + (turned ? " turned" : ""));
            Ok(Cmd("board", {{"file", file.string()}, {"turned", turned}}));
            Ok(Cmd("frames", {{"n", 2}}));
            Click("GameScreen.Hint");
            json hint = State()["hint"];
            EXPECT_EQ(hint["showing"], "rope");
            EXPECT_EQ(hint["hole"], data.solution.front().hole);
        }
    }
}

TEST_F(HintManagerTest, TheHandLoopsUntilADragStarts) {
    Start(6, 500);
    Board();
    Click("GameScreen.Hint");
    EXPECT_FALSE(Has(State()["controls"], "GameScreen.Hint")) << "not sold twice while it plays";
    std::vector<json> seen;
    for (int i = 0; i < 8; ++i) {
        Seconds(1.5);
        json st = State();
        ASSERT_EQ(st["hint"]["showing"], "rope") << "after " << (i + 1) * 1.5 << " s";
        ASSERT_FALSE(st["tutorial"]["hand"].is_null());
        EXPECT_FALSE(st["tutorial"]["active"]) << "the hint is not the board's lesson";
        seen.push_back(st["tutorial"]["hand"]);
    }
    EXPECT_NE(seen.front(), seen[1]) << "the hand moves";

    json knob = State()["ropes"][0]["knob"];
    Ok(Cmd("touch", {{"phase", "began"}, {"x", knob[0]}, {"y", knob[1]}}));
    json st = State();
    EXPECT_TRUE(st["hint"]["showing"].is_null());
    EXPECT_TRUE(st["tutorial"]["hand"].is_null());
    Ok(Cmd("touch", {{"phase", "ended"}, {"x", knob[0]}, {"y", knob[1]}}));
    EXPECT_TRUE(Has(State()["controls"], "GameScreen.Hint"));
}

TEST_F(HintManagerTest, AHintCostsItsGemsOrAWatchedVideoInstead) {
    struct Case {
        const char* name;
        int gems;
        json ads;
        bool shown;
        int gemsAfter;
        bool videoOpened;
    };
    const json ready = json::array({HintManager::HintPlacement});
    const json watched = {{"ready", ready}, {"rewardedFinish", "watched"}};
    const json closed = {{"ready", ready}, {"rewardedFinish", "closed"}};
    const Case cases[] = {
        {"more than the price", 250, nullptr, true, 150, false},
        {"exactly the price", 100, watched, true, 0, false},
        {"short, video watched", 99, watched, true, 99, true},
        {"short, video closed", 40, closed, false, 40, true},
        {"short, no video ready", 40, nullptr, false, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(6, c.gems, c.ads);
        Board();
        EXPECT_EQ(State()["hint"]["pay"], c.gems >= 100 ? "gems" : "video");
        Click("GameScreen.Hint");
        Seconds(6);  // a video runs its course
        json st = State();
        std::vector<json> events = Events();
        EXPECT_EQ(st["hint"]["showing"] == "rope", c.shown) << st["hint"];
        EXPECT_EQ(st["gems"], c.gemsAfter);
        EXPECT_EQ(Count(events, HintEvent(6)), c.shown ? 1u : 0u);
        EXPECT_EQ(Count(events, {{"type", "open"}, {"placement", HintManager::HintPlacement}}),
                  c.videoOpened ? 1u : 0u);
        if (c.videoOpened && c.shown) {
            EXPECT_EQ(Count(events, {{"type", "custom"}, {"name", "Video"}}), 1u);
        }
        if (!c.videoOpened && !c.shown) {
            EXPECT_EQ(st["infoText"]["text"], OltrixMgr::NotReadyInfo);
        }
    }
}

TEST_F(HintManagerTest, ABoardGoneAstrayShowsRetryFirstAndFree) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> drag;  // the red knob's way, released off its socket
    };
    const Case cases[] = {
        // Up across the blue rope, which lies from x -1.5 to -0.7 at y 2.
        {"crossing", {{-1.1f, 3.2f}}},
        // Under and round its own pin, then back up: wrapped, but free.
        {"wrapped and left free", {{0.f, -3.8f}, {0.6f, -3.6f}, {0.6f, -2.2f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(6, 500);
        Board();
        DragKnob(0, c.drag);
        ASSERT_EQ(State()["ropes"][0]["pinned"], false);
        Click("GameScreen.Hint");
        json st = State();
        EXPECT_EQ(st["hint"]["showing"], "retry") << st["ropes"][0];
        EXPECT_EQ(st["gems"], 500);
        EXPECT_EQ(Count(Events(), HintEvent(6)), 0u);
        EXPECT_FALSE(st["tutorial"]["hand"].is_null()) << "the hand taps retry";
        EXPECT_EQ(st["infoText"]["text"], "A rope went astray: retry first");

        // Retry rebuilds the level's own board, fresh: the hint is sold again.
        Click("GameScreen.Retry");
        st = State();
        EXPECT_TRUE(st["tutorial"]["hand"].is_null());
        Click("StartScreen.TapToStart");
        EXPECT_TRUE(st["hint"]["showing"].is_null());
        Click("GameScreen.Hint");
        EXPECT_EQ(State()["hint"]["showing"], "rope");
        EXPECT_EQ(State()["gems"], 400);
    }
}

}  // namespace
