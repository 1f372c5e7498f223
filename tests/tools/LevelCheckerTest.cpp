#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets/AssetError.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "platform/core/TempDir.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/WallFramer.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// Two ropes straight up into their sockets: the board every case below
// breaks in one way.
json TwoRopes() {
    return json::parse(R"({
      "name": "Two ropes",
      "holes": [
        {"color": "Red", "position": [-1.5, -3.5], "knobRadius": 0.4},
        {"color": "Blue", "position": [1.0, -3.5], "knobRadius": 0.4}
      ],
      "sockets": [
        {"color": "Red", "position": [-1.5, 3.5]},
        {"color": "Blue", "position": [1.5, 3.5]}
      ],
      "solution": [
        {"hole": 0, "waypoints": [[-1.5, 3.5]]},
        {"hole": 1, "waypoints": [[1.5, 3.5]]}
      ]
    })");
}

json Square(float half = 0.25f) {
    return json::array({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
}

class LevelCheckerTest : public ::testing::Test {
protected:
    ~LevelCheckerTest() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(SimSession::DefaultScreenWidth, SimSession::DefaultScreenHeight);
    }

    BoardReport Check(const json& board, bool turned = false) {
        LevelData d = ParseLevel(board, "fixture.json");
        // Framed as every shipped board is; a board no frame fits keeps
        // none and is told so.
        if (d.walls.empty()) d.walls = WallFramer::Choose(d, WallFramer::Covers(d, checker)).walls;
        return checker.CheckBoard(d, turned);
    }
    static std::string Faults(const BoardReport& r) {
        std::string s;
        for (const std::string& f : r.faults) s += f + "\n";
        return s;
    }

    SimSession sim;
    LevelChecker checker{sim};

    static void ExpectOnlyUnframed(const BoardReport& r) {
        ASSERT_EQ(r.faults.size(), 1u) << Faults(r);
        EXPECT_NE(r.faults[0].find("the board has no frame"), std::string::npos) << r.faults[0];
    }
};

TEST_F(LevelCheckerTest, AGoodBoardPassesWithItsFigures) {
    BoardReport r = Check(TwoRopes(), true);
    EXPECT_TRUE(r.ok()) << Faults(r);
    EXPECT_EQ(r.name, "Two ropes");
    EXPECT_EQ(r.ropes, 2);
    EXPECT_EQ(r.pins, 0);
    EXPECT_EQ(r.obstacles, 0);
    EXPECT_EQ(r.ropeWraps, std::vector<int>({0, 0}));
    EXPECT_EQ(r.wraps, 0);
    // Each knob starts 0.8 right of its hole: (-0.7, -3.5) to (-1.5, 3.5)
    // and (1.8, -3.5) to (1.5, 3.5).
    EXPECT_NEAR(r.solutionLength, 7.0456f + 7.0064f, 1e-3f);
    // At 0.15 units a frame, plus the hold and the settling after each rope.
    EXPECT_GE(r.frames, 2 * (47 + SimSession::SolveHoldFrames + SimSession::SolveSettleFrames));
    EXPECT_LE(r.frames, 2 * (60 + SimSession::SolveHoldFrames + SimSession::SolveSettleFrames));
    EXPECT_TRUE(r.turnedChecked);
}

TEST_F(LevelCheckerTest, CountsTheCornersOfAWrappedRope) {
    // A bar blocks the straight way; the rope swings round the square pin
    // beside it, two corners.
    json board = json::parse(R"({
      "holes": [{"color": "Red", "position": [-1, -3.5], "knobRadius": 0.4}],
      "sockets": [{"color": "Red", "position": [-1, 3.5]}],
      "wallPins": [{"color": "Red", "position": [1.6, 0],
                    "polygon": [[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25], [-0.25, 0.25]]}],
      "obstacles": [{"position": [-0.6, 0],
                     "polygons": [[[-1.4, -0.3], [1.4, -0.3], [1.4, 0.3], [-1.4, 0.3]]]}],
      "solution": [{"hole": 0, "waypoints": [[1.2, -1.5], [2.3, -0.2], [2.3, 0.6], [0.8, 2.5], [-1, 3.5]]}]
    })");
    BoardReport r = Check(board);
    EXPECT_TRUE(r.ok()) << Faults(r);
    EXPECT_EQ(r.ropeWraps, std::vector<int>({2}));
    EXPECT_EQ(r.wraps, 2);
}

TEST_F(LevelCheckerTest, NamesWhatIsWrongWithABrokenBoard) {
    struct Case {
        const char* what;
        void (*breakIt)(json&);
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"a move that stops short of its socket",
         [](json& b) {
             b["solution"][0]["waypoints"] = json::array({{-1.5, 0}});
         },
         "fixture.json: the stored solution does not win: solution[0] (hole 0, Red) leaves its "
         "rope free: it ends with its knob at (-1.5, 0), not over a free Red socket"},
        {"ropes that cross",
         [](json& b) {
             b["sockets"][0]["position"] = {1.5, 3.5};
             b["sockets"][1]["position"] = {-1.5, 3.5};
             b["solution"][0]["waypoints"] = json::array({{1.5, 3.5}});
             b["solution"][1]["waypoints"] = json::array({{-1.5, 3.5}});
         },
         "solution[1] (hole 1, Blue) leaves its rope free: it crosses the Red rope (hole 0)"},
        {"a pin of another colour in the way",
         // Beside the red rope's way, near enough to touch it.
         [](json& b) {
             b["wallPins"] = {{{"color", "Blue"}, {"position", {-1.8, 0}}, {"polygon", Square()}}};
         },
         "solution[0] (hole 0, Red) leaves its rope free: it touches wallPins[0] (Blue), a pin of "
         "another colour"},
        {"a pin of its own colour left out",
         [](json& b) {
             b["wallPins"] = {{{"color", "Red"}, {"position", {0.2, 0}}, {"polygon", Square()}}};
         },
         "solution[0] (hole 0, Red) leaves its rope free: it does not touch wallPins[0] (Red)"},
        {"an obstacle in the way",
         [](json& b) {
             b["obstacles"] = {{{"position", {-1.5, 0}}, {"polygons", {Square(0.4f)}}}};
         },
         "solution[0] (hole 0, Red) leaves its rope free: it crosses obstacles[0]"},
        {"a rope without a move", [](json& b) { b["solution"].erase(1); },
         "fixture.json: the solution has no move for hole 1 (Blue)"},
        {"no solution at all", [](json& b) { b.erase("solution"); },
         "fixture.json: no stored solution"},
        // Its pin point is in reach, the disc reaches up into the top row.
        {"a socket drawn under the level label",
         [](json& b) {
             b["sockets"][0]["position"] = {-1.2, 5.0};
             b["sockets"][0]["PinPoint"] = {0, -0.3, 0};
             b["solution"][0]["waypoints"] = json::array({{-1.2, 4.7}});
         },
         "fixture.json: sockets[0]: drawn under the level label at 9:16"},
    };
    for (const Case& c : cases) {
        json board = TwoRopes();
        c.breakIt(board);
        BoardReport r = Check(board);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_NE(Faults(r).find(c.fault), std::string::npos)
            << c.what << ": expected \"" << c.fault << "\", got\n"
            << Faults(r);
    }
}

TEST_F(LevelCheckerTest, RefusesASolutionThatOnlyWinsOnItsExactLine) {
    // The red rope must go round the right of its pin. A knob led wide of
    // the pin wraps it however the hand wavers; one led past its corner by a
    // hair (the way point 0.6 right) slips off when the hand is 0.03 to the
    // left.
    json board = TwoRopes();
    board["wallPins"] = {{{"color", "Red"}, {"position", {0.2, 0}}, {"polygon", Square()}}};
    board["solution"][0]["waypoints"] = json::array({{1.0, 0.5}, {-1.5, 3.5}});
    BoardReport wide = Check(board);
    EXPECT_TRUE(wide.ok()) << Faults(wide);
    EXPECT_EQ(wide.ropeWraps, std::vector<int>({2, 0}));

    board["solution"][0]["waypoints"] = json::array({{0.597, 0.5}, {-1.5, 3.5}});
    BoardReport close = Check(board);
    ASSERT_EQ(close.faults.size(), 1u) << Faults(close);
    EXPECT_EQ(close.faults[0],
              "fixture.json: with the way points moved by (-0.03, 0) the solution no longer "
              "wins, so a player's hand must retrace it exactly: solution[0] (hole 0, Red) "
              "leaves its rope free: it does not touch wallPins[0] (Red)");
}

TEST_F(LevelCheckerTest, PlaysABoardUnderTheControlsOfItsLevel) {
    // From the fifth level on a player has the skip button at the top and
    // the banner along the bottom over the board, and both take touches
    // that start on them; the board's number says which level it is.
    const struct {
        const char* file;
        bool skip, banner;
    } cases[] = {{"levels/002.json", false, false}, {"levels/020.json", true, true}};
    for (const auto& c : cases) {
        LevelData board = ParseLevel(TwoRopes(), c.file);
        board.walls = WallFramer::Choose(board, WallFramer::Covers(board, checker)).walls;
        BoardReport r = checker.CheckBoard(board, false);
        EXPECT_TRUE(r.ok()) << Faults(r);
        // Laid out as for any play, and left untouched.
        board.solution.clear();
        sim.HandleLine(R"({"cmd":"events"})");
        checker.PlayBoard(board);
        json s = sim.State();
        bool skip = false;
        for (const json& control : s["controls"]) skip = skip || control == "GameScreen.Skip";
        EXPECT_EQ(skip, c.skip) << c.file << ": " << s["controls"];
        json events = json::parse(sim.HandleLine(R"({"cmd":"events"})"))["events"];
        bool banner = false;
        for (const json& e : events)
            banner = banner || (e["type"] == "open" && e.value("placement", "") == "banner" &&
                                e.value("shown", false));
        EXPECT_EQ(banner, c.banner) << c.file;
    }
}

TEST_F(LevelCheckerTest, FitsAReplayedBoardTurned) {
    // Turned, the hole at x -2.1 comes to 2.1 and its fresh knob, still to
    // the right of it, leaves the tall phone's screen; upright it fits.
    json board = TwoRopes();
    board["holes"][0]["position"] = {-2.1, -3.5};
    board["solution"][0]["waypoints"] = json::array({{-1.5, 3.5}});
    // Upright it only misses its frame, which a knob that may come to lie
    // on either side of its hole leaves no room for.
    ExpectOnlyUnframed(Check(board, false));
    BoardReport turned = Check(board, true);
    EXPECT_NE(Faults(turned).find("fixture.json: turned by 180° (RotatedOffsetY 0): holes[0] (its "
                                  "knob): drawn 0.16 past the right margin of the screen at 9:21"),
              std::string::npos)
        << Faults(turned);

    // A camera offset that pushes the turned board off the bottom.
    board = TwoRopes();
    board["RotatedOffsetY"] = 1.5;
    turned = Check(board, true);
    EXPECT_NE(Faults(turned).find("turned by 180° (RotatedOffsetY 1.5): sockets[0]: drawn"),
              std::string::npos)
        << Faults(turned);
    ExpectOnlyUnframed(Check(board, false));
}

TEST_F(LevelCheckerTest, KeepsTheStartScreenClearOnBoardsThatWaitForATap) {
    // The blue socket under the start screen's skins button (upright at
    // the top right; turned, from the bottom left): board 001 starts at
    // once and never shows that screen, board 002 waits under it, and so
    // does every replay.
    const std::string fault = "sockets[1]: drawn under the skins button at 9:16";
    const struct {
        const char* file;
        bool turned;
        float x, y;
        bool faulty;
    } cases[] = {{"levels/001.json", false, 2.2f, 4.3f, false},
                 {"levels/002.json", false, 2.2f, 4.3f, true},
                 {"levels/001.json", true, -2.2f, -4.3f, true}};
    for (const auto& c : cases) {
        json board = TwoRopes();
        board["sockets"][1]["position"] = {c.x, c.y};
        board["solution"][1]["waypoints"] = json::array({{c.x, c.y}});
        BoardReport r = checker.CheckBoard(ParseLevel(board, c.file), c.turned);
        EXPECT_EQ(Faults(r).find(fault) != std::string::npos, c.faulty)
            << c.file << (c.turned ? " turned" : "") << "\n"
            << Faults(r);
    }
}

TEST_F(LevelCheckerTest, KeepsTheGuideLineClearOnTheBoardsThatTeach) {
    // The first two boards show the tutorial's guide line along the bottom
    // until the first drag: a hole at the foot of the board lies under it
    // there, and on the board after them, which shows no guide, it does
    // not. The frame runs under the line on every one of them.
    const std::string fault = std::string("holes[0]: drawn under ") + LevelChecker::GuideCover;
    const struct {
        const char* file;
        bool faulty;
    } cases[] = {{"levels/000.json", true}, {"levels/001.json", true}, {"levels/002.json", false}};
    for (const auto& c : cases) {
        json board = TwoRopes();
        board["holes"][0]["position"] = {-1.5, -4.35};
        board["tutorial"] = {{"Active", true}, {"path", {{-1.5, -4.35}, {-1.5, 3.5}}}};
        LevelData d = ParseLevel(board, c.file);
        WallFramer::Result framed = WallFramer::Choose(d, WallFramer::Covers(d, checker));
        ASSERT_FALSE(framed.walls.empty()) << framed.error;
        d.walls = framed.walls;
        std::string faults = Faults(checker.CheckBoard(d, false));
        EXPECT_EQ(faults.find(fault) != std::string::npos, c.faulty) << c.file << "\n" << faults;
        EXPECT_EQ(faults.find("walls[0]"), std::string::npos) << c.file << "\n" << faults;
    }
}

TEST_F(LevelCheckerTest, ABadFileIsNamedWithItsField) {
    testing_support::TempDir dir;
    json board = TwoRopes();
    board["holes"][1]["color"] = "Teal";
    auto file = dir.Write("007.json", board.dump());
    BoardReport r = checker.CheckFile(file, true);
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(
        r.faults[0].rfind(file.generic_string() + ": holes[1].color: unknown colour \"Teal\"", 0),
        0u)
        << r.faults[0];
    EXPECT_TRUE(r.name.empty());
}

TEST(LevelCheckerFiles, ListsFoldersInNameOrderAndRefusesMissingPaths) {
    testing_support::TempDir dir;
    dir.Write("b/011.json", "{}");
    dir.Write("b/010.json", "{}");
    dir.Write("b/notes.txt", "");
    auto single = dir.Write("x.json", "{}");
    auto files = LevelChecker::BoardFiles({(dir.path() / "b").string(), single.string()});
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].filename(), "010.json");
    EXPECT_EQ(files[1].filename(), "011.json");
    EXPECT_EQ(files[2].filename(), "x.json");
    EXPECT_THROW(LevelChecker::BoardFiles({(dir.path() / "nope").string()}), AssetError);

    EXPECT_EQ(LevelChecker::BoardIndex("assets/levels/012.json"), 12);
    EXPECT_EQ(LevelChecker::BoardIndex("000.json"), 0);
    EXPECT_EQ(LevelChecker::BoardIndex("board.json"), -1);
    EXPECT_EQ(LevelChecker::BoardIndex("12a.json"), -1);
}

}  // namespace
