// Drives the headless `tanglo-sim` the way scripts and tools do: commands
// piped in, JSON lines read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramFixture.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class SimProgramTest : public tanglo::testing::ProgramFixture {
protected:
    SimProgramTest() : ProgramFixture("tanglo-sim") {}
};

TEST_F(SimProgramTest, SimAnswersEveryCommandLineAndWinsTheFirstBoard) {
    // Blank lines and # notes (indented, or ending in a Windows '\r') get
    // no answer; everything else, garbage included, gets exactly one.
    const std::string input =
        "# a note before anything\n"
        R"({"cmd":"board","file":"assets/levels/000.json"})"
        "\n"
        "\n"
        R"({"cmd":"state"})"
        "\r\n"
        "   \t\r\n"
        "garbage\n"
        "  # indented note\r\n"
        R"( {"cmd":"touch","phase":"moved","x":1})"
        "\n"
        "x # not a note: it does not start with #\n"
        R"({"cmd":"solve"})"
        "\n"
        R"({"cmd":"state"})";  // no newline at the end
    auto r = Run("sim", input);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 7u);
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

TEST_F(SimProgramTest, SimPlaysTheDocumentedPlaythroughWithoutAnError) {
    std::ifstream file(fs::path(TANGLO_SOURCE_DIR) / "docs/playthrough.jsonl");
    ASSERT_TRUE(file);
    std::string input, line;
    size_t commands = 0;
    while (std::getline(file, line)) {
        input += line + "\n";
        if (!line.empty() && line[0] == '{') ++commands;
    }
    ASSERT_GT(commands, 0u);
    auto r = Run("sim", input);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), commands);
    for (const auto& l : r.lines) EXPECT_FALSE(json::parse(l).contains("error")) << l;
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
