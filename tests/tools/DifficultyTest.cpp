#include "tools/levelcheck/Difficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanglo {
namespace {

BoardReport Board(int number, int ropes, int pins, int wraps, float length) {
    BoardReport r;
    r.file =
        "assets/levels/0" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".json";
    r.name = "Board " + std::to_string(number);
    r.ropes = ropes;
    r.pins = pins;
    r.wraps = wraps;
    r.solutionLength = length;
    return r;
}

TEST(Difficulty, ScoresRopesPinsObstaclesWrapsAndLength) {
    BoardReport r = Board(3, 2, 3, 4, 10);
    r.obstacles = 1;
    EXPECT_FLOAT_EQ(Difficulty::Score(r), 2 * 1.5f + 3 * 0.5f + 0.75f + 4 * 0.3f + 10 * 0.1f);
}

TEST(Difficulty, NamesABoardThatPlaysMarkedlyEasierThanTheOnesBeforeIt) {
    // Six boards of one rope more each, then one that falls back.
    std::vector<BoardReport> boards;
    boards.reserve(8);
    for (int i = 0; i < 6; ++i) boards.push_back(Board(i, 1 + i, 0, 0, 0));
    EXPECT_TRUE(Difficulty::RampBreaks(boards).empty());
    EXPECT_NE(Difficulty::FormatBreaks(boards).find("the order follows the score"),
              std::string::npos);

    // The five before score 3, 4.5, 6, 7.5, 9 (mean 6); a board of 3 ropes
    // (4.5) is within the margin, one of 2 ropes (3) is not.
    boards.push_back(Board(6, 3, 0, 0, 0));
    EXPECT_TRUE(Difficulty::RampBreaks(boards).empty());
    boards.back() = Board(6, 2, 0, 0, 0);
    std::vector<Difficulty::Break> breaks = Difficulty::RampBreaks(boards);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].index, 6u);
    EXPECT_FLOAT_EQ(breaks[0].before, 6.f);
    EXPECT_EQ(Difficulty::FormatBreaks(boards),
              "breaks the ramp: 006.json (Board 6) scores 3.0, 3.0 below the 6.0 of the 5 "
              "boards before it\n");
    // A board that did not load is no part of anyone's window.
    BoardReport broken;
    broken.file = "assets/levels/007.json";
    boards.insert(boards.begin() + 3, broken);
    EXPECT_EQ(Difficulty::RampBreaks(boards).size(), 1u);
}

TEST(Difficulty, PlotsEveryBoardInFourPanelsAndMarksTheBreaks) {
    std::vector<BoardReport> boards;
    boards.reserve(7);
    for (int i = 0; i < 6; ++i) boards.push_back(Board(i, 1 + i, i, 2 * i, 5.f * i));
    boards.push_back(Board(6, 1, 0, 0, 1));
    boards.back().name = "Fish & <chips>";
    const std::string svg = Difficulty::Plot(boards);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    for (const char* title : {"difficulty score", "ropes", "wraps", "solution length"})
        EXPECT_NE(svg.find(std::string(">") + title + "<"), std::string::npos) << title;
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4u);
    // Names are escaped, and the easy last board is marked by its file.
    EXPECT_NE(svg.find("Fish &amp; &lt;chips&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("<chips>"), std::string::npos);
    EXPECT_NE(svg.find(">006.json</text>"), std::string::npos);
}

}  // namespace
}  // namespace tanglo
