#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Screen.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/LevelWriter.h"
#include "tools/levelgen/LevelGenerator.h"

using namespace tanglo;
using nlohmann::json;

namespace {

class LevelGeneratorTest : public ::testing::Test {
protected:
    ~LevelGeneratorTest() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(SimSession::DefaultScreenWidth, SimSession::DefaultScreenHeight);
    }

    static LevelGenerator::Options TwoRopes() {
        LevelGenerator::Options o;
        o.ropes = 2;
        o.pins = 1;
        o.decoys = 1;
        o.seed = 3;
        // Few layouts keep the test quick; these seeds find a board in them.
        o.tries = 3;
        o.name = "Generated";
        return o;
    }
    std::string Faults(const BoardReport& r) {
        std::string s;
        for (const std::string& f : r.faults) s += f + "\n";
        return s;
    }

    SimSession sim;
    LevelGenerator generator{sim};
    LevelChecker checker{sim};
};

TEST_F(LevelGeneratorTest, MakesABoardTheGameWinsUprightAndTurned) {
    auto result = generator.Generate(TwoRopes());
    ASSERT_TRUE(result) << generator.LastStats();
    const LevelData& d = result->board;
    EXPECT_EQ(d.name, "Generated");
    EXPECT_EQ(d.holes.size(), 2u);
    EXPECT_EQ(d.wallPins.size(), 2u);
    ASSERT_EQ(d.solution.size(), 2u);
    EXPECT_NE(d.solution[0].hole, d.solution[1].hole);
    EXPECT_EQ(d.RotatedOffsetY, BoardFit::SuggestRotatedOffsetY(d));
    BoardReport r = checker.CheckBoard(d, true);
    EXPECT_TRUE(r.ok()) << Faults(r);
    // Every rope bends round its pin.
    for (int wraps : r.ropeWraps) EXPECT_GE(wraps, 1);
}

TEST_F(LevelGeneratorTest, TheSameSeedMakesTheSameBoard) {
    auto a = generator.Generate(TwoRopes());
    auto b = generator.Generate(TwoRopes());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(LevelToJson(a->board), LevelToJson(b->board));
    LevelGenerator::Options other = TwoRopes();
    other.seed = 4;
    auto c = generator.Generate(other);
    ASSERT_TRUE(c);
    EXPECT_NE(LevelToJson(a->board), LevelToJson(c->board));
}

TEST_F(LevelGeneratorTest, SolvesPiecesLaidOutByHand) {
    // Red and blue swap sides: straight, they would cross.
    json pieces = json::parse(R"({
      "name": "Swap",
      "holes": [{"color": "Red", "position": [-1.5, -3.6], "knobRadius": 0.4},
                {"color": "Blue", "position": [0.8, -3.6], "knobRadius": 0.4}],
      "sockets": [{"color": "Red", "position": [1.4, 2.8]}, {"color": "Blue", "position": [-1.4, 2.8]}]
    })");
    LevelGenerator::Options o;
    o.pieces = ParseLevel(pieces, "swap.json");
    o.pins = 1;
    o.seed = 5;
    o.tries = 3;
    auto result = generator.Generate(o);
    ASSERT_TRUE(result) << generator.LastStats();
    const LevelData& d = result->board;
    EXPECT_EQ(d.name, "Swap");
    EXPECT_EQ(d.holes[0].position, Vector2(-1.5f, -3.6f));
    EXPECT_EQ(d.sockets[1].position, Vector2(-1.4f, 2.8f));
    EXPECT_EQ(d.wallPins.size(), 2u);
    EXPECT_TRUE(checker.CheckBoard(d, true).ok()) << Faults(checker.CheckBoard(d, true));

    // Re-solving the same pieces (say, after moving a pin by hand) finds a
    // solution the game wins again.
    LevelData tuned = d;
    tuned.solution.clear();
    auto again = generator.Reroute(tuned);
    ASSERT_TRUE(again) << generator.LastStats();
    EXPECT_TRUE(checker.CheckBoard(again->board, true).ok())
        << Faults(checker.CheckBoard(again->board, true));
}

TEST_F(LevelGeneratorTest, RefusesPiecesNoRoutingCanSolve) {
    // A pin of another colour right on the only way, and nothing to bend
    // round.
    json board = json::parse(R"({
      "holes": [{"color": "Red", "position": [0, -3], "knobRadius": 0.4},
                {"color": "Blue", "position": [-2, 3.5], "knobRadius": 0.4}],
      "sockets": [{"color": "Red", "position": [0, 3]}, {"color": "Blue", "position": [1.2, 3.8]}],
      "wallPins": [{"color": "Blue", "position": [0, 0],
                    "polygon": [[-0.25, -0.25], [0.25, -0.25], [0.25, 0.25], [-0.25, 0.25]]}]
    })");
    EXPECT_FALSE(generator.Reroute(ParseLevel(board, "stuck.json")));
}

}  // namespace
