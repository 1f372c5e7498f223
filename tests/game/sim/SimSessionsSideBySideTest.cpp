// Several games in one process: sessions interleaved on one thread and run
// on threads of their own must each play exactly as they do alone, so no
// state (game state, prefs, SDK events, screen, knob, random draws) leaks
// from one into the other.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"

using namespace tanglo;
using nlohmann::json;

namespace {

std::string BoardFile(const char* name) {
    return std::string(TANGLO_SOURCE_DIR) + "/assets/levels/" + name;
}

// Two different games: other levels, screens, seeds and boards, a drag left
// half way in one while the other is played, each won by its own solution.
std::vector<std::string> ScriptA() {
    return {
        R"({"cmd":"start","prefs":{"LevelKey":1},"date":"2026-03-01T09:00:00"})",
        R"({"cmd":"screen","width":720,"height":1280})",
        R"({"cmd":"frames","n":20})",
        R"({"cmd":"touch","phase":"began","x":0,"y":-3,"space":"board"})",
        R"({"cmd":"state"})",
        R"({"cmd":"touch","phase":"ended","x":0,"y":-3,"space":"board"})",
        R"({"cmd":"solve"})",
        R"({"cmd":"state"})",
        R"({"cmd":"seconds","s":2})",
        R"({"cmd":"state"})",
        R"({"cmd":"prefs"})",
        R"({"cmd":"events"})",
    };
}

std::vector<std::string> ScriptB() {
    return {
        R"({"cmd":"start","prefs":{"LevelKey":6,"Gems":40}})",
        json{{"cmd", "board"}, {"file", BoardFile("004.json")}}.dump(),
        R"({"cmd":"seed","value":9})",
        R"({"cmd":"drag","path":[[-0.7,-3],[0,0],[1.1,2.4]],"speed":0.11})",
        R"({"cmd":"state"})",
        R"({"cmd":"solve"})",
        R"({"cmd":"seconds","s":1.5})",
        R"({"cmd":"state"})",
        R"({"cmd":"restart","days":1})",
        R"({"cmd":"frames","n":10})",
        R"({"cmd":"state"})",
        R"({"cmd":"prefs"})",
        R"({"cmd":"events"})",
    };
}

std::vector<std::string> PlayAlone(const std::vector<std::string>& script) {
    SimSession session;
    std::vector<std::string> answers;
    for (const auto& line : script) answers.push_back(session.HandleLine(line));
    return answers;
}

// The answer to the first "solve" of a script.
json SolveAnswer(const std::vector<std::string>& script, const std::vector<std::string>& answers) {
    for (size_t i = 0; i < script.size(); ++i)
        if (script[i].find("\"solve\"") != std::string::npos) return json::parse(answers[i]);
    return nullptr;
}

void ExpectSameAnswers(const std::vector<std::string>& script,
                       const std::vector<std::string>& alone,
                       const std::vector<std::string>& together, const char* who) {
    ASSERT_EQ(together.size(), alone.size()) << who;
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(together[i], alone[i]) << who << ", line " << i << ": " << script[i];
}

class SimSessionsSideBySide : public ::testing::Test {
protected:
    void SetUp() override {
        aloneA = PlayAlone(a);
        aloneB = PlayAlone(b);
        // The scripts must really be different games that each win, or
        // matching answers would prove nothing.
        ASSERT_EQ(SolveAnswer(a, aloneA), json({{"won", true}}));
        ASSERT_EQ(SolveAnswer(b, aloneB), json({{"won", true}}));
        ASSERT_NE(aloneA.back(), aloneB.back());
        ASSERT_NE(json::parse(aloneA[4])["resolution"], json::parse(aloneB[4])["resolution"]);
    }

    std::vector<std::string> a = ScriptA(), b = ScriptB();
    std::vector<std::string> aloneA, aloneB;
};

TEST_F(SimSessionsSideBySide, InterleavedOnOneThreadEachPlaysAsAlone) {
    SimSession first, second;
    std::vector<std::string> answersA, answersB;
    // Line by line in turn, and the second game's lines run while the first
    // one's finger is still down on its board.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size()) answersA.push_back(first.HandleLine(a[i]));
        if (i < b.size()) answersB.push_back(second.HandleLine(b[i]));
    }
    ExpectSameAnswers(a, aloneA, answersA, "first session");
    ExpectSameAnswers(b, aloneB, answersB, "second session");
}

TEST_F(SimSessionsSideBySide, ASessionEndingLeavesTheOtherPlaying) {
    SimSession first;
    std::vector<std::string> answersA;
    for (size_t i = 0; i < 4; ++i) answersA.push_back(first.HandleLine(a[i]));
    {
        SimSession second;
        for (const auto& line : b) second.HandleLine(line);
    }
    for (size_t i = 4; i < a.size(); ++i) answersA.push_back(first.HandleLine(a[i]));
    ExpectSameAnswers(a, aloneA, answersA, "first session");
}

TEST_F(SimSessionsSideBySide, OnTwoThreadsEachPlaysAsAlone) {
    // A few rounds, so the two games really overlap in time.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> answersA, answersB;
        std::thread ta([&] { answersA = PlayAlone(a); });
        std::thread tb([&] { answersB = PlayAlone(b); });
        ta.join();
        tb.join();
        ExpectSameAnswers(a, aloneA, answersA, "thread A");
        ExpectSameAnswers(b, aloneB, answersB, "thread B");
    }
}

}  // namespace
