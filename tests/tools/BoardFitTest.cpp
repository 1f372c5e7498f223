#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/LevelWriter.h"

using namespace tanglo;
using nlohmann::json;

namespace {

LevelData Board(const char* text) {
    return ParseLevel(json::parse(text), "fit.json");
}

// Everything high on the screen: drawn from y 1.68 (the hole's rim) to
// 4.25 (the pin's top).
const char* kHighBoard = R"({
  "RotatedOffsetY": 0,
  "holes": [{"color": "Red", "position": [-1, 2], "KnobOffset": 0.3}],
  "sockets": [{"color": "Red", "position": [1.5, 3.6], "PinPoint": [0.1, 0, 0],
               "snapArea": {"center": [0.2, 0.1, 0], "size": [1, 1, 4]}}],
  "wallPins": [{"color": "Red", "position": [0.5, 4],
                "polygon": [[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25]]}],
  "obstacles": [{"position": [-1, 3.5], "polygons": [[[-0.5, -0.1], [0.5, -0.1], [0, 0.2]]]}],
  "tutorial": {"Active": false, "path": [[0, 1], [1, 2]]},
  "solution": [{"hole": 0, "waypoints": [[0, 3], [1.5, 3.6]]}]
})";

TEST(BoardFit, TurningMirrorsEverythingThroughTheOrigin) {
    LevelData d = Board(kHighBoard);
    LevelData t = BoardFit::Turned(d);
    EXPECT_EQ(t.holes[0].position, Vector2(1, -2));
    EXPECT_EQ(t.sockets[0].position, Vector2(-1.5f, -3.6f));
    EXPECT_EQ(t.sockets[0].pinPoint, Vector3(-0.1f, 0, 0));
    EXPECT_EQ(t.sockets[0].snapCenter, Vector3(-0.2f, -0.1f, 0));
    EXPECT_EQ(t.wallPins[0].position, Vector2(-0.5f, -4));
    EXPECT_EQ(t.wallPins[0].polygon[2], Vector2(-0.25f, -0.25f));
    EXPECT_EQ(t.obstacles[0].polygons[0][2], Vector2(0, -0.2f));
    EXPECT_EQ(t.tutorial->path[1], Vector2(-1, -2));
    EXPECT_EQ(t.solution[0].waypoints[1], Vector2(-1.5f, -3.6f));
    // Turning twice gives the board back.
    EXPECT_EQ(LevelToJson(BoardFit::Turned(t), "", true), LevelToJson(d, "", true));
}

TEST(BoardFit, TheSuggestedCameraShowsATurnedBoardWhereTheUprightOneWas) {
    LevelData d = Board(kHighBoard);
    BoardFit::Band band = BoardFit::DrawnHeight(d);
    EXPECT_NEAR(band.low, 1.68f, 1e-5f);
    EXPECT_NEAR(band.high, 4.25f, 1e-5f);
    // Turned, the board lies from -4.25 to -1.68; with the camera rig at
    // -(1.68 + 4.25) it shows from 1.68 to 4.25 on screen, as upright.
    EXPECT_FLOAT_EQ(BoardFit::SuggestRotatedOffsetY(d), -5.95f);
    d.RotatedOffsetY = BoardFit::SuggestRotatedOffsetY(d);
    EXPECT_TRUE(BoardFit::Faults(d, false).empty());
    EXPECT_TRUE(BoardFit::Faults(d, true).empty());
    // Far too low a camera leaves the turned board above the screen.
    d.RotatedOffsetY = -9;
    std::vector<std::string> faults = BoardFit::Faults(d, true);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0], "holes[0]: drawn 1.87 past the top margin of the screen at 9:16");
}

TEST(BoardFit, NamesPiecesOffTheScreenOrOutOfReach) {
    struct Case {
        const char* board;
        bool turned;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {R"({"holes": [{"color": "Red", "position": [2.3, 0]}],
             "sockets": [{"color": "Red", "position": [0, 3]}]})",
         false,
         "holes[0]: the rope's fresh end (2.8, 0) lies outside the input area (x within "
         "±2.7, y within ±4.8), where no rope can reach"},
        // A socket whose pin point is in reach but whose disc leaves the
        // phone's narrower view; the tablet's is wide enough.
        {R"({"holes": [{"color": "Red", "position": [0, -3]}],
             "sockets": [{"color": "Red", "position": [-2.9, 3], "PinPoint": [0.3, 0, 0]}]})",
         false, "sockets[0]: drawn 0.3 past the left margin of the screen at 9:16"},
        {R"({"holes": [{"color": "Red", "position": [0, -3]}],
             "sockets": [{"color": "Red", "position": [0, 4.3], "PinPoint": [0, 0.6, 0]}]})",
         false, "sockets[0]: the pin point (0, 4.9) lies outside the input area"},
        // A pin reaching low: the tablet, fitted by its height, cuts it.
        {R"({"holes": [{"color": "Red", "position": [0, -3]}],
             "sockets": [{"color": "Red", "position": [0, 3]}],
             "wallPins": [{"color": "Red", "position": [0, -4.7],
                           "polygon": [[-0.25, -0.6], [0.25, -0.6], [0, 0.25]]}]})",
         false, "wallPins[0]: drawn 0.18 past the bottom margin of the screen at 3:4"},
        {R"({"holes": [{"color": "Red", "position": [0, -3]}],
             "sockets": [{"color": "Red", "position": [0, 3]}],
             "obstacles": [{"position": [2, 0], "polygons": [[[0, 0], [1.3, 0], [1.3, 1]]]}]})",
         false, "obstacles[0].polygons[0]: drawn 0.28 past the right margin of the screen at 9:21"},
        // Upright the fresh knob sits at x -1.3; turned the hole is at 2.1
        // and the knob at 2.9, off the right edge.
        {R"({"holes": [{"color": "Red", "position": [-2.1, -3]}],
             "sockets": [{"color": "Red", "position": [0, 3]}]})",
         true, "holes[0] (its knob): drawn 0.16 past the right margin of the screen at 9:16"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = BoardFit::Faults(Board(c.board), c.turned);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << "\ngot:\n" << all;
    }
    // The last board is fine upright.
    EXPECT_TRUE(BoardFit::Faults(Board(cases.back().board), false).empty());
}

TEST(BoardFit, NamesPiecesDrawnOnEachOther) {
    // A fresh knob lies 0.8 right of its hole in world axes, turned or not;
    // so on a turned board it meets what lies 0.8 left of the hole.
    const char* pin = R"("polygon": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]])";
    struct Case {
        std::string board;
        bool turned;
        const char* fault;  // null: nothing is drawn on anything
    };
    auto board = [](const std::string& pieces) {
        return R"({"sockets": [{"color": "Red", "position": [0, 3]}], )" + pieces + "}";
    };
    const std::vector<Case> cases = {
        {board(R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "wallPins": [{"color": "Blue", "position": [0.8, -3], )" +
               std::string(pin) + "}]"),
         false, "holes[0]'s knob: drawn on wallPins[0] (0.28 deep)"},
        {board(R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "wallPins": [{"color": "Blue", "position": [-0.8, -3], )" +
               std::string(pin) + "}]"),
         true, "holes[0]'s knob: drawn on wallPins[0] (0.28 deep)"},
        {board(R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "wallPins": [{"color": "Blue", "position": [-0.8, -3], )" +
               std::string(pin) + "}]"),
         false, nullptr},
        {board(
             R"("holes": [{"color": "Red", "position": [0, -3]}, {"color": "Red", "position": [1, -3]}])"),
         false, "holes[0]'s knob: drawn on holes[1] (0.4 deep)"},
        // A socket 0.03 off a pin's corner reads as on it too.
        {board(R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "wallPins": [{"color": "Blue", "position": [0, 2.35], )" +
               std::string(pin) + "}]"),
         false, "sockets[0]: drawn against wallPins[0] (0.03 apart, less than 0.05)"},
        {board(
             R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "wallPins": [{"color": "Blue", "position": [1.64, 0], )" +
             std::string(pin) +
             R"(}], "obstacles": [{"position": [0, 0], "polygons": [[[-1.4, -0.1], [1.4, -0.1], [1.4, 0.1]]]}])"),
         false, "wallPins[0]: drawn against obstacles[0] (0.04 apart"},
        // One obstacle's outlines may overlap each other.
        {board(R"("holes": [{"color": "Red", "position": [0, -3]}],
                  "obstacles": [{"position": [0, 0], "polygons": [[[-1, 0], [1, 0], [0, 1]], [[-1, 0.5], [1, 0.5], [0, -0.5]]]}])"),
         false, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = BoardFit::Overlaps(Board(c.board.c_str()), c.turned);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << c.board << "\ngot:\n" << all;
        else
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << "\ngot:\n" << all;
    }
}

}  // namespace
