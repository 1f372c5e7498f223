/*
 * Drives SimSession as a script would, sending JSON command lines to HandleLine and checking the
 * JSON answers. Most tests load a board, send touches, drags or solve, then read the result back
 * through the state command. The fixture holds one session per test and wraps this round trip,
 * while the solve tests build sessions of their own to compare boards or repeat runs. Some tests
 * also reach past the protocol to GameManager, Camera and World, which they read after the session
 * has set up the level in question. Expected values depend on the shipped boards in assets/levels,
 * so editing those boards can break tests here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/Level.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/BoardStride.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// Paths start at TANGLO_SOURCE_DIR rather than the working directory, so the tests find the boards
// wherever they are run from.
std::string BoardFile(const char* name) {
    return std::string(TANGLO_SOURCE_DIR) + "/assets/levels/" + name;
}

// Built through json and dump() so that quotes or backslashes in the path are escaped; pasting the
// path into a raw string could give invalid JSON.
std::string BoardCommand(const char* name) {
    return json{{"cmd", "board"}, {"file", BoardFile(name)}}.dump();
}

// Collects the keys into a set so that a comparison ignores their order yet fails on a missing key
// as well as on an extra one. Needs an object: key() throws on an array's iterator.
std::set<std::string> Keys(const json& j) {
    std::set<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.insert(it.key());
    return out;
}

// Takes the first two numbers and ignores the rest, so it also reads the three-component points
// and knobs of the state. The array must hold at least two numbers.
Vector2 V2(const json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

// GoogleTest builds a new fixture for each test, so each TEST_F starts with its own session and no
// commands played.
class SimSessionTest : public ::testing::Test {
protected:
    // Puts the static prefs store and screen size back to their defaults for whatever test runs
    // next. This body runs before the member sim is destroyed, so the session still exists at this
    // point.
    ~SimSessionTest() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(SimSession::DefaultScreenWidth, SimSession::DefaultScreenHeight);
    }

    // One line in, one line out: the answer must be a single JSON object.
    json Run(const std::string& line) {
        std::string answer = sim.HandleLine(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
        // With exceptions turned off, a parse failure gives a discarded value, which is not an
        // object. Broken JSON therefore fails the check below with the offending line printed
        // instead of throwing out of the test.
        json j = json::parse(answer, nullptr, false);
        EXPECT_TRUE(j.is_object()) << line << " -> " << answer;
        return j;
    }
    // Compares the whole answer, so an ok that carries any further key fails too.
    json Ok(const std::string& line) {
        json j = Run(line);
        EXPECT_EQ(j, json({{"ok", true}})) << line;
        return j;
    }
    json State() { return Run(R"({"cmd":"state"})"); }
    // Asks for a new state on each call, so the position is current. Code that needs the place
    // from before a move has to keep its own copy.
    Vector2 Knob(int rope = 0) { return V2(State()["ropes"][rope]["knob"]); }
    Vector2 RopeEnd(int rope = 0) { return V2(State()["ropes"][rope]["points"].back()); }

    SimSession sim;
};

TEST_F(SimSessionTest, StartsLikeTheGameWithTheFirstBoardInPlay) {
    // No command comes before this one, so the values below are what the constructor alone sets
    // up.
    json s = State();
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["ropes"].size(), 1u);
    EXPECT_EQ(s["frame"], 0);
    EXPECT_EQ(s["resolution"], json::array({1080, 1920}));
    EXPECT_EQ(s["board"], "First rope");
    EXPECT_EQ(Run(R"({"cmd":"solve"})"), json({{"won", true}}));
}

// The cases share one session and run in order: solve works on the board loaded just before it,
// and state is asked after the screen has changed. Only the presence of the expected key is
// checked, so this covers the accepted forms of each command and not their effects.
TEST_F(SimSessionTest, EveryCommandAnswersOneLine) {
    struct Case {
        std::string line;
        const char* expectKey;
    };
    // Includes the smallest accepted forms: a touch with phase none and no coordinates, a drag
    // with a single point, and a wait of zero frames.
    const std::vector<Case> cases = {
        {BoardCommand("000.json"), "ok"},
        {R"({"cmd":"touch","phase":"began","x":0.8,"y":-3})", "ok"},
        {R"({"cmd":"touch","phase":"moved","x":0.8,"y":-2.5})", "ok"},
        {R"({"cmd":"touch","phase":"stationary","x":0.8,"y":-2.5})", "ok"},
        {R"({"cmd":"touch","phase":"canceled","x":0.8,"y":-2.5})", "ok"},
        {R"({"cmd":"touch","phase":"ended","x":0.8,"y":-2.5,"overUI":false})", "ok"},
        {R"({"cmd":"touch","phase":"began","x":540,"y":960,"space":"screen","overUI":true})", "ok"},
        {R"({"cmd":"touch","phase":"none"})", "ok"},
        {R"({"cmd":"drag","path":[[0,0],[0.5,0.5]],"speed":0.2})", "ok"},
        {R"({"cmd":"drag","path":[[1,1]]})", "ok"},
        {R"({"cmd":"frames","n":3})", "ok"},
        {R"({"cmd":"frames","n":0})", "ok"},
        {R"({"cmd":"seconds","s":0.1})", "ok"},
        {R"({"cmd":"seed","value":7})", "ok"},
        {R"({"cmd":"screen","width":720,"height":1280})", "ok"},
        {R"({"cmd":"state"})", "gameState"},
        {BoardCommand("001.json"), "ok"},
        {R"({"cmd":"solve"})", "won"},
        {R"({"cmd":"nope"})", "error"},
    };
    for (const Case& c : cases) {
        json j = Run(c.line);
        EXPECT_TRUE(j.contains(c.expectKey)) << c.line << " -> " << j.dump();
    }
}

TEST_F(SimSessionTest, BadInputAnswersAnErrorAndChangesNothing) {
    // Leaves a finger down in the middle of a move, so the snapshot holds a touch in progress. A
    // rejected command that dropped the rope or ran even one frame would show, since the state
    // includes the frame count.
    Ok(BoardCommand("001.json"));
    Ok(R"({"cmd":"touch","phase":"began","x":-0.7,"y":-3})");
    Ok(R"({"cmd":"touch","phase":"moved","x":-0.7,"y":-2.6})");
    const std::string before = State().dump();
    // Covers broken JSON, wrong types, unknown or surplus fields and values out of range. The slow
    // drag is refused for its length: about 141 units at 1e-6 a frame would take some 141 million
    // moves. The last entry holds bytes that are not valid UTF-8; its literal is split because the
    // a of "ate" is a hex digit and would otherwise be read as part of the \xfe escape.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "{",
        "not json",
        "[]",
        "3",
        "null",
        R"("state")",
        R"({})",
        R"({"cmd":3})",
        R"({"cmd":null})",
        R"({"cmd":"State"})",
        R"({"cmd":"state","extra":1})",
        R"({"cmd":"touch"})",
        R"({"cmd":"touch","phase":"began","x":0})",
        R"({"cmd":"touch","phase":"began","x":"0","y":0})",
        R"({"cmd":"touch","phase":"tapped","x":0,"y":0})",
        R"({"cmd":"touch","phase":"BEGAN","x":0,"y":0})",
        R"({"cmd":"touch","phase":"began","x":0,"y":0,"space":"board"})",
        R"({"cmd":"touch","phase":"began","x":0,"y":0,"overUI":1})",
        R"({"cmd":"touch","phase":"began","x":1e999,"y":0})",
        R"({"cmd":"touch","phase":"none","x":0})",
        R"({"cmd":"drag"})",
        R"({"cmd":"drag","path":[]})",
        R"({"cmd":"drag","path":[[0,0],[1]]})",
        R"({"cmd":"drag","path":[[0,0],[1,1]],"speed":0})",
        R"({"cmd":"drag","path":[[0,0],[1,1]],"speed":-1})",
        R"({"cmd":"drag","path":[[0,0],[100,100]],"speed":1e-6})",
        R"({"cmd":"drag","path":"[[0,0]]"})",
        R"({"cmd":"frames"})",
        R"({"cmd":"frames","n":-1})",
        R"({"cmd":"frames","n":1.5})",
        R"({"cmd":"frames","n":100000000})",
        R"({"cmd":"seconds","s":-0.5})",
        R"({"cmd":"seconds","s":1e9})",
        R"({"cmd":"seed","value":-3})",
        R"({"cmd":"seed","value":2.5})",
        R"({"cmd":"seed"})",
        R"({"cmd":"screen","width":0,"height":100})",
        R"({"cmd":"screen","width":100})",
        R"({"cmd":"screen","width":100000,"height":100})",
        R"({"cmd":"board"})",
        R"({"cmd":"board","file":"assets/levels/nope.json"})",
        R"({"cmd":"board","file":7})",
        R"({"cmd":"board","file":"a","level":{}})",
        R"({"cmd":"board","level":{"holes":[{"color":"Teal","position":[0,0]}]}})",
        R"({"cmd":"board","level":{"holes":[{"color":"Red","position":[0,0]}]}})",
        R"({"cmd":"board","level":[]})",
        R"({"cmd":"solve","speed":0})",
        "{\"cmd\":\"st\xff\xfe"
        "ate\"}",
    };
    for (const std::string& line : bad) {
        json j = Run(line);
        // Asserts rather than expects because the next line indexes the error, which an answer
        // without that key would not have.
        ASSERT_TRUE(j.contains("error")) << line << " -> " << j.dump();
        EXPECT_TRUE(j["error"].is_string());
        EXPECT_EQ(j.size(), 1u) << line;
        // Compared after each line against the same snapshot, so the first failure names the
        // command that changed something; later ones may only repeat it.
        EXPECT_EQ(State().dump(), before) << "changed by " << line;
    }
}

TEST_F(SimSessionTest, ErrorsNameTheCommandAndTheField) {
    EXPECT_EQ(Run(R"({"cmd":"touch","phase":"began","x":"a","y":0})")["error"],
              "touch: x: expected a number, got \"a\"");
    // The corners are listed out of order on purpose: the edge from (0,0) to (1,1) meets the edge
    // from (1,0) to (0,1) at (0.5,0.5). The message must give the path to the field, index
    // included.
    std::string bad = Run(R"({"cmd":"board","level":{"wallPins":[{"color":"Red","position":[0,0],)"
                          R"("polygon":[[0,0],[1,1],[1,0],[0,1]]}]}})")["error"];
    EXPECT_EQ(bad, "level: wallPins[0].polygon: polygon crosses itself");
    std::string missing = Run(R"({"cmd":"board","file":"assets/levels/nope.json"})")["error"];
    // rfind with position 0 can match only at the start, so this is a prefix test. The text after
    // the file name is left open.
    EXPECT_EQ(missing.rfind("assets/levels/nope.json: ", 0), 0u) << missing;
}

TEST_F(SimSessionTest, NoCrashOnMangledCommands) {
    // Byte-level mutations of good commands; digits are never inserted so a
    // mutation cannot turn a short wait into a long one.
    const std::vector<std::string> seeds = {
        BoardCommand("002.json"),
        R"({"cmd":"touch","phase":"began","x":-0.7,"y":-3})",
        R"({"cmd":"touch","phase":"moved","x":-0.2,"y":-2,"space":"world"})",
        R"({"cmd":"touch","phase":"ended","x":640,"y":400,"space":"screen","overUI":true})",
        R"({"cmd":"touch","phase":"none"})",
        R"({"cmd":"drag","path":[[0,0],[0.3,0.2]],"speed":0.3})",
        R"({"cmd":"frames","n":2})",
        R"({"cmd":"seed","value":9})",
        R"({"cmd":"screen","width":640,"height":960})",
        R"({"cmd":"board","level":{"holes":[{"color":"Red","position":[0,-3]}],"sockets":[{"color":"Red","position":[0,3]}]}})",
        R"({"cmd":"state"})",
    };
    // Mixes JSON punctuation, letters of true, false and null, control bytes and stray high bytes.
    // The escaped quote after \xff also ends that escape; the a and b that follow would otherwise
    // be taken as hex digits.
    const std::string junk = "{}[]\",:.-+eE \\/\x01\x7f\xc3\xff\"abnultrf";
    // A fixed seed with plain modulo draws gives the same mutated lines on each run, so a failure
    // can be repeated. Adding, removing or reordering draws or seeds changes the lines that
    // follow.
    std::mt19937 rng(20240607);
    int answered = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string line = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 3);
        // Stops once the line is empty, because the modulo by line.size() below would divide by
        // zero. An emptied line is still sent.
        for (int e = 0; e < edits && !line.empty(); ++e) {
            size_t at = rng() % line.size();
            switch (rng() % 3) {
                case 0:
                    // May ask for more characters than are left after at; erase then stops at the
                    // end of the string.
                    line.erase(at, 1 + rng() % 3);
                    break;
                case 1:
                    line.insert(at, 1, junk[rng() % junk.size()]);
                    break;
                default:
                    line[at] = junk[rng() % junk.size()];
                    break;
            }
        }
        // A mutated line may still be a valid command and change the game, so nothing is assumed
        // about the content of the answer, only that it is one JSON object on one line.
        json j = Run(line);
        answered += j.is_object() ? 1 : 0;
    }
    EXPECT_EQ(answered, 1500);
    EXPECT_TRUE(State().contains("gameState"));
}

TEST_F(SimSessionTest, StateHasExactlyTheAgreedKeys) {
    Ok(BoardCommand("004.json"));
    json s = State();
    // The top level is checked for presence only, since the state carries more keys, such as frame
    // and board. The entries inside the lists are compared as exact key sets.
    for (const char* key : {"gameState", "won", "ropes", "wallPins", "sockets", "obstacles"})
        EXPECT_TRUE(s.contains(key)) << key;
    ASSERT_EQ(s["ropes"].size(), 2u);
    for (const json& r : s["ropes"])
        EXPECT_EQ(Keys(r), (std::set<std::string>{"color", "points", "pinned", "intersecting",
                                                  "tubeColor", "hatched", "bands", "knob"}));
    EXPECT_EQ(s["ropes"][0]["color"], "Red");
    EXPECT_EQ(s["ropes"][1]["color"], "Blue");
    EXPECT_EQ(s["ropes"][0]["tubeColor"].size(), 4u);
    EXPECT_EQ(s["ropes"][0]["knob"].size(), 3u);
    EXPECT_EQ(s["ropes"][0]["points"][0].size(), 3u);
    ASSERT_EQ(s["wallPins"].size(), 1u);
    EXPECT_EQ(Keys(s["wallPins"][0]),
              (std::set<std::string>{"color", "position", "polygon", "correct", "touching",
                                     "material", "hatched"}));
    EXPECT_EQ(s["wallPins"][0]["material"], "normal");
    EXPECT_EQ(s["wallPins"][0]["polygon"].size(), 8u);
    ASSERT_EQ(s["sockets"].size(), 2u);
    EXPECT_EQ(Keys(s["sockets"][0]), (std::set<std::string>{"color", "position", "pinPoint",
                                                            "snapped", "pinned", "ringAlphas"}));
    EXPECT_EQ(s["sockets"][1]["color"], "Blue");
    EXPECT_EQ(s["sockets"][0]["ringAlphas"].size(), 3u);

    Ok(BoardCommand("006.json"));
    // The earlier json is a snapshot and does not follow the session, so it has to be read again
    // after the new board is loaded.
    s = State();
    ASSERT_EQ(s["obstacles"].size(), 1u);
    EXPECT_EQ(Keys(s["obstacles"][0]), (std::set<std::string>{"position", "warning"}));
    EXPECT_EQ(s["board"], "Round the block");
}

TEST_F(SimSessionTest, TouchesMapWorldAndScreenCoordinatesThroughTheCamera) {
    Ok(BoardCommand("000.json"));
    Vector2 knob = Knob();
    // World (x, y) on a 1080 x 1920 screen showing 5.625 x 10 units.
    Vector2 px(540 + knob.x * 192, 960 + knob.y * 192);
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", px.x}, {"y", px.y}, {"space", "screen"}}
           .dump());
    // pulledRope is the index of the rope being held, or null when none is.
    EXPECT_EQ(State()["pulledRope"], 0);
    Ok(R"({"cmd":"touch","phase":"none"})");
    EXPECT_TRUE(State()["pulledRope"].is_null());

    // A touch beside the knob picks nothing up.
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", knob.x + 1}, {"y", knob.y}}.dump());
    EXPECT_TRUE(State()["pulledRope"].is_null());
    Ok(R"({"cmd":"touch","phase":"none"})");

    // On a smaller screen the same world point is at other pixels.
    Ok(R"({"cmd":"screen","width":540,"height":960})");
    // 540 / 5.625 gives 96 pixels per unit around the new centre (270, 480). The knob position
    // read at the start is reused, so this also relies on the earlier pick-up and let-go leaving
    // the knob within reach of that point.
    Vector2 half(270 + knob.x * 96, 480 + knob.y * 96);
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", half.x}, {"y", half.y}, {"space", "screen"}}
           .dump());
    EXPECT_EQ(State()["pulledRope"], 0);
}

TEST_F(SimSessionTest, DragMovesTheRopeEndWithTheFinger) {
    Ok(BoardCommand("000.json"));
    Vector2 knob = Knob(), end = RopeEnd();
    // speed is the distance the finger covers per frame, so 2 units at 0.1 take 20 moves.
    Ok(json{{"cmd", "drag"}, {"path", {{knob.x, knob.y}, {knob.x, knob.y + 2}}}, {"speed", 0.1}}
           .dump());
    Vector2 moved = RopeEnd();
    // The rope's end is compared with its own starting point and not with the finger, because the
    // end and the knob lie apart. What must match is the displacement: none in x, 2 in y.
    EXPECT_NEAR(moved.x, end.x, 0.02f);
    EXPECT_NEAR(moved.y, end.y + 2, 0.02f);
    json s = State();
    // The drag includes the release, so the rope is let go here, away from the socket at (0, 3),
    // and must not be pinned.
    EXPECT_FALSE(s["ropes"][0]["pinned"]);
    EXPECT_TRUE(s["pulledRope"].is_null());
    // began + 20 moves + ended
    EXPECT_EQ(s["frame"], 22);
}

TEST_F(SimSessionTest, AReleaseOverTheUiIsNotARelease) {
    Ok(BoardCommand("000.json"));
    Vector2 knob = Knob();
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", knob.x}, {"y", knob.y}}.dump());
    // overUI marks the release as belonging to the interface, so the rope stays held although the
    // finger is up.
    Ok(json{{"cmd", "touch"}, {"phase", "ended"}, {"x", knob.x}, {"y", knob.y}, {"overUI", true}}
           .dump());
    EXPECT_EQ(State()["pulledRope"], 0);
    // A second touch, away from the knob and ended outside the UI, is what finally drops the rope.
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", 2}, {"y", 2}}.dump());
    Ok(json{{"cmd", "touch"}, {"phase", "ended"}, {"x", 2}, {"y", 2}}.dump());
    EXPECT_TRUE(State()["pulledRope"].is_null());
}

TEST_F(SimSessionTest, FirstBoardIsWonWithPlainTouches) {
    Ok(BoardCommand("000.json"));
    Vector2 finger = Knob();
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", finger.x}, {"y", finger.y}}.dump());
    // Up toward the socket at (0, 3); the knob leads the rope's end by its offset.
    Vector2 target(0, 3);
    // Steers by feedback: each round measures how far the knob still is from the socket and moves
    // the finger by that much. The 200 rounds are a cap, so a knob that gets stuck fails the
    // checks below instead of looping forever.
    for (int i = 0; i < 200 && Magnitude(target - Knob()) > 0.02f; ++i) {
        Vector2 miss = target - Knob();
        // Limits a step to 0.12 while keeping its direction. A miss of (0.3, 0.4) has length 0.5
        // and is scaled by 0.24 to (0.072, 0.096); a miss of length 0.05 is taken whole. The loop
        // condition keeps the length above 0.02, so the division is never by zero.
        finger += miss * (std::min(0.12f, Magnitude(miss)) / Magnitude(miss));
        Ok(json{{"cmd", "touch"}, {"phase", "moved"}, {"x", finger.x}, {"y", finger.y}}.dump());
    }
    json s = State();
    EXPECT_TRUE(s["sockets"][0]["snapped"]) << "the socket lights while the knob is over it";
    Ok(json{{"cmd", "touch"}, {"phase", "ended"}, {"x", finger.x}, {"y", finger.y}}.dump());
    // Lets the game run on after the release before pinning and the win are read.
    Ok(R"({"cmd":"seconds","s":0.5})");
    s = State();
    EXPECT_TRUE(s["ropes"][0]["pinned"]);
    EXPECT_TRUE(s["sockets"][0]["pinned"]);
    EXPECT_TRUE(s["won"]);
    EXPECT_EQ(s["gameState"], "Won");
}

// Takes the boards in steps of kBoardStride from the first one, so a stride above 1 checks a
// sample. Each board gets a new session, so no progress carries over from the one before.
TEST(SimSessionSolveTest, StoredSolutionWinsEveryShippedBoard) {
    const auto files = Assets::ListJson(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets/levels");
    // An empty list would skip the loop and let the test pass without having checked a board.
    ASSERT_FALSE(files.empty());
    for (size_t i = 0; i < files.size(); i += testing_support::kBoardStride) {
        const auto& f = files[i];
        SimSession fresh;
        json board =
            json::parse(fresh.HandleLine(json{{"cmd", "board"}, {"file", f.string()}}.dump()));
        ASSERT_EQ(board, json({{"ok", true}})) << f;
        EXPECT_EQ(json::parse(fresh.HandleLine(R"({"cmd":"solve"})")), json({{"won", true}})) << f;
        json s = fresh.State();
        EXPECT_EQ(s["gameState"], "Won") << f;
        for (const json& r : s["ropes"]) {
            EXPECT_TRUE(r["pinned"]) << f;
            EXPECT_FALSE(r["intersecting"]) << f;
        }
        for (const json& p : s["wallPins"]) EXPECT_TRUE(p["correct"]) << f;
    }
}

// Past the last board the game replays the pool, every other pass turned by
// 180°; solve steers by the board as it is shown, so it wins either way.
TEST(SimSessionSolveTest, SolvesAReplayedBoardUprightAndTurned) {
    // 99 and 100 stand on either side of a change from upright to turned; 179 is still turned, and
    // 200 is upright again.
    const struct {
        int level;
        int rotation;
    } cases[] = {{99, 0}, {100, 180}, {179, 180}, {200, 0}};
    for (const auto& c : cases) {
        SimSession fresh;
        // The stored LevelKey picks the level the game starts on, so a late level is reached
        // without playing the ones before it.
        json start{{"cmd", "start"}, {"prefs", {{"LevelKey", c.level}}}};
        ASSERT_EQ(json::parse(fresh.HandleLine(start.dump())), json({{"ok", true}}));
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->LevelManager);
        EXPECT_EQ(gm->LevelManager->LevelRotation(), c.rotation) << c.level;
        // This start goes through the start screen, so it is tapped away before solve plays on the
        // board.
        fresh.HandleLine(R"({"cmd":"click","target":"StartScreen.TapToStart"})");
        EXPECT_EQ(json::parse(fresh.HandleLine(R"({"cmd":"solve"})")), json({{"won", true}}))
            << "level index " << c.level << ", board " << fresh.State()["board"];
    }
}

// A board can be built turned, as the game builds a replay it turns: the
// holder by 180°, the camera rig at the board's RotatedOffsetY.
TEST(SimSessionSolveTest, ABoardBuiltTurnedIsTheGamesTurnedReplay) {
    SimSession fresh;
    const std::string file =
        (std::filesystem::path(TANGLO_SOURCE_DIR) / "assets/levels/012.json").string();
    json cmd{{"cmd", "board"}, {"file", file}, {"turned", true}};
    ASSERT_EQ(json::parse(fresh.HandleLine(cmd.dump())), json({{"ok", true}}));
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->LevelManager && gm->LevelManager->CurrentLevel);
    EXPECT_EQ(gm->LevelManager->LevelRotation(), 180);
    const Level& level = *gm->LevelManager->CurrentLevel;
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam && cam->node().parent());
    EXPECT_FLOAT_EQ(cam->node().parent()->position().y, level.RotatedOffsetY);
    // With an offset of zero the comparison above could also hold for a camera that was never
    // moved, so the chosen board must have a non-zero one.
    EXPECT_NE(level.RotatedOffsetY, 0.f) << "pick a board whose camera moves";
    EXPECT_EQ(json::parse(fresh.HandleLine(R"({"cmd":"solve"})")), json({{"won", true}}));
}

// The boards are puzzles: the obvious straight pull does not win them.
TEST(SimSessionSolveTest, StraightPullsDoNotSolveThePuzzles) {
    // Each case pulls its ropes in a straight line to the listed points; why explains the expected
    // failure and is printed if the board is won after all.
    struct Case {
        const char* file;
        std::vector<Vector2> sockets;  // where each rope is pulled, in hole order
        const char* why;
    };
    const Case cases[] = {
        {"001.json", {{-0.5f, 3}}, "the red pin is left untouched, so the socket refuses the rope"},
        {"004.json", {{0.5f, 1.4f}, {-1.2f, 3}}, "the blue rope crosses the red one"},
        {"005.json", {{-0.4f, 3.2f}, {1.3f, 3.2f}}, "red catches on the blue pin, blue misses it"},
        {"006.json", {{-0.9f, 3.2f}, {0.9f, 3.2f}}, "the ropes cross the bar"},
    };
    for (const Case& c : cases) {
        SimSession fresh;
        fresh.HandleLine(BoardCommand(c.file));
        for (size_t r = 0; r < c.sockets.size(); ++r) {
            // Read inside the loop because an earlier pull may have shifted things by the time the
            // next rope is picked up.
            Vector2 knob = V2(fresh.State()["ropes"][r]["knob"]);
            json drag{{"cmd", "drag"},
                      {"path", {{knob.x, knob.y}, {c.sockets[r].x, c.sockets[r].y}}}};
            EXPECT_EQ(json::parse(fresh.HandleLine(drag.dump())), json({{"ok", true}}));
            // Gives the released rope 30 frames before the next one is pulled or the result is
            // read.
            fresh.HandleLine(R"({"cmd":"frames","n":30})");
        }
        json s = fresh.State();
        EXPECT_FALSE(s["won"]) << c.file << ": " << c.why;
        // Only the last rope is required to stay unpinned. On a board with two, the first may well
        // reach its socket, and the board is still not won.
        EXPECT_FALSE(s["ropes"].back()["pinned"]) << c.file << ": " << c.why;
    }
}

// Plays one script in two sessions, one after the other, and compares the answers as text. The
// closing state makes any drift in rope positions or frame count visible.
TEST(SimSessionSolveTest, SameScriptPlaysTheSameWay) {
    const std::vector<std::string> script = {
        BoardCommand("002.json"),
        R"({"cmd":"seed","value":3})",
        R"({"cmd":"drag","path":[[-0.7,-3],[0,0],[1.1,2.4]],"speed":0.11})",
        R"({"cmd":"frames","n":17})",
        R"({"cmd":"solve"})",
        R"({"cmd":"state"})"};
    auto play = [&] {
        SimSession session;
        std::vector<std::string> answers;
        for (const auto& line : script) answers.push_back(session.HandleLine(line));
        return answers;
    };
    std::vector<std::string> first = play();
    EXPECT_EQ(play(), first);
    // Checks that the last answer really is a state; two identical error answers would also
    // compare equal.
    EXPECT_NE(first.back().find("\"frame\""), std::string::npos);
}

TEST_F(SimSessionTest, InlineBoardReplacesTheCurrentOne) {
    // The brace depth matters: nlohmann reads a list of pairs that each start with a string as an
    // object, so the extra pair of braces makes a list holding one object. Pairs of numbers, such
    // as the positions and waypoints, stay arrays.
    json level = {{"name", "inline"},
                  {"holes", {{{"color", "Pink"}, {"position", {0, -2}}}}},
                  {"sockets", {{{"color", "Pink"}, {"position", {0, 2}}}}},
                  {"solution", {{{"hole", 0}, {"waypoints", {{0, 2}}}}}}};
    Ok(json{{"cmd", "board"}, {"level", level}}.dump());
    json s = State();
    EXPECT_EQ(s["board"], "inline");
    EXPECT_EQ(s["ropes"][0]["color"], "Pink");
    EXPECT_EQ(Run(R"({"cmd":"solve"})"), json({{"won", true}}));
}

// solve lifts a finger left down before it plays; that lift can press
// Retry, and the level the solve was about is gone in that very frame.
TEST_F(SimSessionTest, SolveStopsWhenAFrameReplacesTheLevel) {
    Ok(R"({"cmd":"level","index":23})");
    Ok(R"({"cmd":"frames","n":2})");
    Vector2 knob = Knob();
    Ok(json{{"cmd", "drag"}, {"path", {{knob.x, knob.y}, {knob.x + 0.5f, knob.y}}}}.dump());
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->LevelManager);
    // Kept only to be compared by address. The level it points to may be gone after the solve, so
    // it must not be dereferenced then.
    const Level* before = gm->LevelManager->CurrentLevel.Get();
    Node* retry = World::Current()->FindNode("Canvas/GameScreen/Retry");
    ASSERT_NE(retry, nullptr);
    // The centre is in screen pixels, which is why the touch below uses screen space and not world
    // coordinates.
    Vector2 at = RectTransform::Of(*retry)->screenCenter();
    // The finger goes down on the button and is deliberately not lifted, leaving the lift, and
    // with it the press, to solve.
    Ok(json{{"cmd", "touch"}, {"phase", "began"}, {"x", at.x}, {"y", at.y}, {"space", "screen"},
            {"overUI", true}}
           .dump());

    // Losing the level midway is answered as a game not won, not as an error.
    EXPECT_EQ(Run(R"({"cmd":"solve"})"), json({{"won", false}}));
    EXPECT_NE(gm->LevelManager->CurrentLevel.Get(), before) << "the lift pressed Retry";
    // The fresh board is whole and can be solved (its first touch may go to
    // the tap-to-start of a level that waits for one).
    json won = Run(R"({"cmd":"solve"})");
    // Tries again only after a plain won false. An error answer is not retried and fails the check
    // below, and so does a second miss.
    if (won == json({{"won", false}})) won = Run(R"({"cmd":"solve"})");
    EXPECT_EQ(won, json({{"won", true}}));
}

// A board without a solution loads normally; only solve refuses it, and with an error, so a caller
// can tell this from a solution that was played and did not win.
TEST_F(SimSessionTest, SolveNeedsAStoredSolution) {
    json level = {{"holes", {{{"color", "Red"}, {"position", {0, -2}}}}},
                  {"sockets", {{{"color", "Red"}, {"position", {0, 2}}}}}};
    Ok(json{{"cmd", "board"}, {"level", level}}.dump());
    json j = Run(R"({"cmd":"solve"})");
    ASSERT_TRUE(j.contains("error"));
    EXPECT_NE(j["error"].get<std::string>().find("no stored solution"), std::string::npos);
}

}  // namespace
