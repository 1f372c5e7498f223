// Drives the real `tanglo` binary the way scripts and tools do: commands
// piped in, JSON lines read back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One finished run: its exit code, or -1 if there was no normal exit to read, and its standard
// output split into lines.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Gives each test a temp folder named after it, so different tests running side by side do not
// overwrite each other's input and output. Several runs within one test reuse the same files, each
// replacing the last one's.
class TangloAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary = fs::path(TANGLO_BINARY_DIR) / "tanglo";
        // A fatal failure in SetUp keeps the test body from running, so a missing binary is
        // reported once here instead of as a string of odd exit codes.
        if (!fs::exists(binary)) FAIL() << binary << " is missing: build the tanglo target too";
        dir = fs::temp_directory_path() /
              ("tanglo_app_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary from the source folder with `input` on stdin.
    Outcome Tanglo(const std::string& args, const std::string& input = "") {
        fs::path in = dir / "in.txt", out = dir / "out.txt";
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the program starts. Binary mode keeps "\r\n" as written.
        std::ofstream(in, std::ios::binary) << input;
        // The cd lets commands use paths relative to the source folder, such as
        // assets/levels/000.json. Paths are quoted against spaces, while `args` is left bare so
        // that "sim extra" arrives as two arguments. Errors go to their own file and never mix
        // with the answers.
        std::string command = "cd '" + std::string(TANGLO_SOURCE_DIR) + "' && '" + binary.string() +
                              "' " + args + " < '" + in.string() + "' > '" + out.string() +
                              "' 2> '" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code, so it has to be unpacked before
        // comparing with values such as 2.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream result(out);
        for (std::string line; std::getline(result, line);) r.lines.push_back(line);
        return r;
    }

    fs::path binary, dir;
};

TEST_F(TangloAppTest, SimAnswersEveryCommandLineAndWinsTheFirstBoard) {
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
    Outcome r = Tanglo("sim", input);
    EXPECT_EQ(r.exitCode, 0);
    // Eleven lines go in, and the two notes and two blank lines stay silent, which leaves seven.
    // This is an ASSERT because the checks below index up to answers[6].
    ASSERT_EQ(r.lines.size(), 7u);
    std::vector<json> answers;
    for (const auto& l : r.lines) answers.push_back(json::parse(l));
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    EXPECT_EQ(answers[1]["gameState"], "Playing");
    // These answer the word garbage, the move that has no y and no touch begun before it, and the
    // line with its # in the middle. The solve after them must still win, so an error does not end
    // the session.
    EXPECT_TRUE(answers[2].contains("error"));
    EXPECT_TRUE(answers[3].contains("error"));
    EXPECT_TRUE(answers[4].contains("error"));
    EXPECT_EQ(answers[5], json({{"won", true}}));
    EXPECT_EQ(answers[6]["gameState"], "Won");
    EXPECT_TRUE(answers[6]["ropes"][0]["pinned"]);
}

TEST_F(TangloAppTest, SimPlaysTheDocumentedPlaythroughWithoutAnError) {
    std::ifstream file(fs::path(TANGLO_SOURCE_DIR) / "docs/playthrough.jsonl");
    ASSERT_TRUE(file);
    std::string input, line;
    size_t commands = 0;
    while (std::getline(file, line)) {
        input += line + "\n";
        // Counts the lines expected to be answered. Notes and blank lines are sent too but not
        // counted, so a command in that file has to start with { in the first column.
        if (!line.empty() && line[0] == '{') ++commands;
    }
    // Without this, a file with no commands would pass: zero answers would match zero commands.
    ASSERT_GT(commands, 0u);
    Outcome r = Tanglo("sim", input);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), commands);
    for (const auto& l : r.lines) EXPECT_FALSE(json::parse(l).contains("error")) << l;
}

TEST_F(TangloAppTest, SimWinsTheFirstBoardWithRawTouches) {
    // The knob starts 0.8 right of the hole at (0, -3), 0.3 ahead of the
    // rope's end; move the finger so the end comes to (0, 2.7) and the knob,
    // leading it upward, into the socket at (0, 3).
    std::string input = R"({"cmd":"board","file":"assets/levels/000.json"})"
                        "\n"
                        R"({"cmd":"touch","phase":"began","x":0.8,"y":-3})"
                        "\n";
    // Sixty small steps of about 0.095 upward rather than one jump. Halfway, at i = 30, the finger
    // is at (0.55, -0.15); at i = 60 it is at (0.3, 2.7), the point where the touch then ends.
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
    Outcome r = Tanglo("sim", input);
    // One answer each for board, began, seconds, ended and state, plus the 60 moves.
    ASSERT_EQ(r.lines.size(), 65u);
    json state = json::parse(r.lines.back());
    EXPECT_TRUE(state["won"]) << r.lines.back();
    EXPECT_EQ(state["gameState"], "Won");
}

TEST_F(TangloAppTest, HelpAndBadArguments) {
    Outcome help = Tanglo("--help");
    EXPECT_EQ(help.exitCode, 0);
    ASSERT_FALSE(help.lines.empty());
    // rfind with position 0 can match just at the start, so this checks the prefix without
    // searching the whole line.
    EXPECT_EQ(help.lines[0].rfind("usage: tanglo", 0), 0u);
    // Both an unknown option and an extra word after a valid mode must end with exit code 2.
    EXPECT_EQ(Tanglo("--frobnicate").exitCode, 2);
    EXPECT_EQ(Tanglo("sim extra").exitCode, 2);
}

TEST_F(TangloAppTest, DemoPlaysEveryBoardAndSaysSo) {
    Outcome r = Tanglo("demo");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.lines.empty());
    std::smatch m;
    // The whole last line has to match, not a part of it. `m` points into that string, so r.lines
    // must stay unchanged while the captures are in use.
    ASSERT_TRUE(std::regex_match(r.lines.back(), m, std::regex(R"((\d+) of (\d+) boards won)")))
        << r.lines.back();
    EXPECT_EQ(m[1], m[2]);
    // One line per board plus the summary: 100 boards would mean 101 lines.
    EXPECT_EQ(r.lines.size(), std::stoul(m[2]) + 1);
}

}  // namespace
