/*
 * Sends a board through LevelToJson and ParseLevel and back, and checks that nothing is lost on
 * the way. The exact form must return the same numbers, while the form meant for files may round
 * them but must be stable once rounded. A second test pins the text layout of FormatLevelJson,
 * down to indentation and key order.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "tools/levelcheck/LevelWriter.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// The pin's y of 0.123456789 is the one coordinate with more digits than the rounded file text
// keeps, so it tells the exact and the rounded form apart.
const char* kBoard = R"({
  "name": "Round the block",
  "RotatedOffsetY": -0.35,
  "navStandOff": 0.06,
  "holes": [{"color": "Red", "position": [-1, -3.5], "ropeDepth": 0.5, "KnobOffset": 0.25,
             "knobRadius": 0.4}],
  "sockets": [{"color": "Red", "position": [-1, 3.5], "PinPoint": [0.1, 0.2, 0.3],
               "snapArea": {"center": [0, 0, 0.5], "size": [1.2, 1, 4]}, "rings": 2}],
  "wallPins": [{"color": "Blue", "position": [1.6, 0.123456789],
                "polygon": [[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25], [-0.25, 0.25]]}],
  "obstacles": [{"position": [-0.6, 0], "polygons": [[[-1.4, -0.3], [1.4, -0.3], [1.4, 0.3]]]}],
  "tutorial": {"Active": true, "path": [[0, -3], [0, 3]]},
  "solution": [{"hole": 0, "waypoints": [[1.2, -1.5], [-1, 3.5]]}]
})";

TEST(LevelWriter, ABoardWrittenOutReadsBackTheSame) {
    LevelData d = ParseLevel(json::parse(kBoard), "a.json");
    // Exact numbers: the record comes back field for field.
    LevelData again = ParseLevel(json::parse(LevelToJson(d, "", true).dump()), "a.json");
    // A field the writer dropped would be missing on both sides and pass here, so the direct
    // checks below cover what this comparison cannot see.
    EXPECT_EQ(LevelToJson(again, "", true), LevelToJson(d, "", true));
    EXPECT_EQ(again.wallPins[0].position.y, d.wallPins[0].position.y);
    EXPECT_TRUE(again.tutorial && again.tutorial->Active);
    EXPECT_EQ(again.sockets[0].rings, 2);
    EXPECT_EQ(again.holes[0].ropeDepth, 0.5f);

    // The file text parses to the same object, keeps the comment, and
    // rounds for people.
    std::string text = FormatLevelJson(LevelToJson(d, "Tuned by hand."));
    json written = json::parse(text);
    EXPECT_EQ(written["comment"], "Tuned by hand.");
    // The file text keeps four decimals: 0.123456789 becomes 0.1235, and 1.6 stays 1.6 without the
    // tail of its float value.
    EXPECT_EQ(written["wallPins"][0]["position"], json::array({1.6, 0.1235}));
    LevelData rounded = ParseLevel(written, "a.json");
    // Rounding a board that is already rounded must change nothing, or each load and save would
    // alter the file.
    EXPECT_EQ(LevelToJson(rounded), LevelToJson(d));
}

TEST(LevelWriter, LaysOutOnePiecePerLine) {
    LevelData d = ParseLevel(json::parse(kBoard), "a.json");
    std::string text = FormatLevelJson(LevelToJson(d));
    EXPECT_NE(text.find("\n  \"holes\": [\n    {\"color\": \"Red\", \"position\": [-1, -3.5], "
                        "\"ropeDepth\": 0.5, \"KnobOffset\": 0.25, \"knobRadius\": 0.4}\n  ],\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n  \"RotatedOffsetY\": -0.35,\n"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    // Whole numbers stay whole, and no "-0" sneaks in.
    EXPECT_EQ(text.find("3.0"), std::string::npos);
    // The comma keeps the search from matching real values such as -0.35.
    EXPECT_EQ(text.find("-0,"), std::string::npos);
}

}  // namespace
