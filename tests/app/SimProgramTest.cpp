// Drives the headless `tanglo-sim` the way scripts and tools do: commands
// piped in, JSON lines read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BoardStride.h"
#include "support/ProgramFixture.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A program running beside the test, started from the source folder: one
// command line written to it at a time, its answer read back before the next.
class LiveProgram {
public:
    LiveProgram(const fs::path& binary, const std::vector<std::string>& args,
                const fs::path& errors) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) ::dup2(err, 2);
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], err})
                if (fd > 2) ::close(fd);
            if (::chdir(TANGLO_SOURCE_DIR) != 0) ::_exit(127);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        _in = ::fdopen(toChild[1], "w");
        _out = ::fdopen(fromChild[0], "r");
    }
    ~LiveProgram() {
        if (_pid > 0 && !_reaped) Kill();
        if (_in) std::fclose(_in);
        if (_out) std::fclose(_out);
        std::free(_line);
    }
    LiveProgram(const LiveProgram&) = delete;
    LiveProgram& operator=(const LiveProgram&) = delete;

    // The answer to `command`; null when the program ended without one.
    json Ask(const std::string& command) {
        if (!_in || !_out) return nullptr;
        std::fputs((command + "\n").c_str(), _in);
        std::fflush(_in);
        if (::getline(&_line, &_capacity, _out) <= 0) return nullptr;
        return json::parse(_line, nullptr, false);
    }
    // SIGKILL, as a phone ends a game in the background: nothing runs after.
    void Kill() {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _reaped = true;
    }

private:
    pid_t _pid = -1;
    bool _reaped = false;
    std::FILE* _in = nullptr;
    std::FILE* _out = nullptr;
    char* _line = nullptr;
    size_t _capacity = 0;
};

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
                          {"--frobnicate", "sim extra", "sim --data-dir", "sim --data-dir a b",
                           "demo extra", "--screenshot out.png"});
    EXPECT_FALSE(std::filesystem::exists(std::string(TANGLO_SOURCE_DIR) + "/out.png"));
}

// Killed the moment a win is answered, the game comes back on the next
// level every time: the win was written at the end of its frame.
TEST_F(SimProgramTest, AKillRightAfterAWinNeverLosesTheLevel) {
    ::signal(SIGPIPE, SIG_IGN);  // a program that died must fail the test, not end it
    const fs::path data = dir / "data", errors = dir / "err.txt";
    const std::vector<std::string> args{"sim", "--data-dir", data.string()};
    const int kills = 100 / testing_support::kBoardStride;
    for (int level = 0; level < kills; ++level) {
        LiveProgram sim(binary, args, errors);
        json prefs = sim.Ask(R"({"cmd":"prefs"})");
        ASSERT_TRUE(prefs.contains("prefs")) << prefs.dump();
        ASSERT_EQ(prefs["prefs"].value("LevelKey", 0), level)
            << "the level after " << level << " kills";
        // The first board is in play at once; the others wait for a tap.
        if (sim.Ask(R"({"cmd":"state"})").value("gameState", "") != "Playing") {
            ASSERT_EQ(sim.Ask(R"({"cmd":"click","target":"StartScreen.TapToStart"})"),
                      json({{"ok", true}}))
                << "level " << level;
        }
        ASSERT_EQ(sim.Ask(R"({"cmd":"solve"})"), json({{"won", true}})) << "level " << level;
        sim.Kill();
    }
    std::ifstream saved(data / "prefs.json");
    json last = json::parse(saved, nullptr, false);
    EXPECT_EQ(last.value("LevelKey", -1), kills) << "the file the next launch reads";
}

// A data folder keeps the game from one run to the next, "start" relaunches
// on its file, and a path that cannot be a folder is refused.
TEST_F(SimProgramTest, ADataFolderKeepsTheGameBetweenRuns) {
    const std::string win = R"({"cmd":"solve"})"
                            "\n";
    const fs::path data = dir / "data";
    auto r = Run("sim --data-dir '" + data.string() + "'", win);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(json::parse(r.lines[0]), json({{"won", true}}));
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    // "start" relaunches on the folder's file; prefs of its own are refused.
    r = Run("sim --data-dir '" + data.string() + "'", R"({"cmd":"start","prefs":{"LevelKey":7}})"
                                                      "\n"
                                                      R"({"cmd":"start"})"
                                                      "\n"
                                                      R"({"cmd":"prefs"})"
                                                      "\n");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(json::parse(r.lines[0]).contains("error")) << r.lines[0];
    EXPECT_EQ(json::parse(r.lines[1]), json({{"ok", true}}));
    EXPECT_EQ(json::parse(r.lines[2])["prefs"].value("LevelKey", 0), 1) << r.lines[2];

    const fs::path file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    r = Run("sim --data-dir '" + file.string() + "'", win);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.lines.empty());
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
