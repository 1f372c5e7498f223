// Drives the headless `tanglo-sim` the way scripts and tools do: commands
// piped in, JSON lines read back.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramFixture.h"

namespace {

using nlohmann::json;

class SimProgramTest : public tanglo::testing::ProgramFixture {
protected:
    SimProgramTest() : ProgramFixture("tanglo-sim") {}
};

TEST_F(SimProgramTest, SimAnswersEveryLineAndWinsTheFirstBoard) {
    const std::vector<std::string> commands = {
        R"({"cmd":"board","file":"assets/levels/000.json"})",
        R"({"cmd":"state"})",
        "garbage",
        "",
        R"({"cmd":"touch","phase":"moved","x":1})",
        R"({"cmd":"solve"})",
        R"({"cmd":"state"})",
    };
    std::string input;
    for (const auto& c : commands) input += c + "\n";
    auto r = Run("sim", input);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), commands.size());
    std::vector<json> answers;
    for (const auto& l : r.lines) answers.push_back(json::parse(l));
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    EXPECT_EQ(answers[1]["gameState"], "Playing");
    EXPECT_TRUE(answers[2].contains("error"));
    EXPECT_TRUE(answers[3].contains("error"));
    EXPECT_TRUE(answers[4].contains("error"));
    EXPECT_EQ(answers[5], json({{"won", true}}));
    EXPECT_EQ(answers[6]["gameState"], "Won");
    EXPECT_TRUE(answers[6]["ropes"][0]["pinned"]);
}

TEST_F(SimProgramTest, SimWinsTheFirstBoardWithRawTouches) {
    // The knob starts 0.8 right of the hole at (0, -3), 0.3 ahead of the
    // rope's end; move the finger so the end comes to (0, 2.7) and the knob,
    // leading it upward, into the socket at (0, 3).
    std::string input = R"({"cmd":"board","file":"assets/levels/000.json"})"
                        "\n"
                        R"({"cmd":"touch","phase":"began","x":0.8,"y":-3})"
                        "\n";
    for (int i = 1; i <= 60; ++i) {
        json move{{"cmd", "touch"},
                  {"phase", "moved"},
                  {"x", 0.8f - 0.5f * i / 60},
                  {"y", -3 + 5.7f * i / 60}};
        input += move.dump() + "\n";
    }
    input += R"({"cmd":"touch","phase":"ended","x":0.3,"y":2.7})"
             "\n"
             R"({"cmd":"seconds","s":0.5})"
             "\n"
             R"({"cmd":"state"})"
             "\n";
    // No argument means the sim.
    auto r = Run("", input);
    ASSERT_EQ(r.lines.size(), 65u);
    json state = json::parse(r.lines.back());
    EXPECT_TRUE(state["won"]) << r.lines.back();
    EXPECT_EQ(state["gameState"], "Won");
}

TEST_F(SimProgramTest, HelpAndBadArguments) {
    // Windows and screenshots belong to the desktop program.
    ExpectHelpAndRefusals("usage: tanglo-sim ",
                          {"--frobnicate", "sim extra", "demo extra", "--screenshot out.png"});
    EXPECT_FALSE(std::filesystem::exists(std::string(TANGLO_SOURCE_DIR) + "/out.png"));
}

TEST_F(SimProgramTest, DemoPlaysEveryBoardAndSaysSo) {
    auto r = Run("demo");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.lines.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.lines.back(), m, std::regex(R"((\d+) of (\d+) boards won)")))
        << r.lines.back();
    EXPECT_EQ(m[1], m[2]);
    EXPECT_EQ(r.lines.size(), std::stoul(m[2]) + 1);
}

}  // namespace
