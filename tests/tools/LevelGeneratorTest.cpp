/*
 * Makes boards with the level generator and has the level checker judge them, so a board counts as
 * good only when its stored solution wins in the simulated game. Generate takes options and a
 * seed, with or without pieces laid out by hand, and Reroute looks for a new solution to a board
 * that already has its pieces. Both give back an empty result on failure, which is why the tests
 * assert on it before reading the board. CheckBoard looks for faults in the whole board, while
 * PlayBoard serves where only winning or losing matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The body runs before the members are destroyed, so the preference store is detached while
    // the session still exists. Without the reset, the store and screen size would carry over into
    // later tests in the same process.
    ~LevelGeneratorTest() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(SimSession::DefaultScreenWidth, SimSession::DefaultScreenHeight);
    }

    // The pin count is per rope: two ropes with one pin each give the two wall pins expected
    // below, even with a decoy asked for.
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

    // Must stay declared before the generator and the checker: members are built in this order,
    // and both are constructed on this one session.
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
    // Two moves for two different holes mean that neither rope is left without a move.
    EXPECT_NE(d.solution[0].hole, d.solution[1].hole);
    // Recomputed from the finished board and compared exactly, so the stored offset must belong to
    // the final pieces and not to an earlier layout.
    EXPECT_EQ(d.RotatedOffsetY, BoardFit::SuggestRotatedOffsetY(d));
    BoardReport r = checker.CheckBoard(d, true);
    EXPECT_TRUE(r.ok()) << Faults(r);
    // Every rope bends round its pin.
    for (int wraps : r.ropeWraps) EXPECT_GE(wraps, 1);
}

// The second run uses the same generator object, so this also fails if state left by the first run
// leaks into the next. Boards are compared as written JSON, solution included.
TEST_F(LevelGeneratorTest, TheSameSeedMakesTheSameBoard) {
    auto a = generator.Generate(TwoRopes());
    auto b = generator.Generate(TwoRopes());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(LevelToJson(a->board), LevelToJson(b->board));
    LevelGenerator::Options other = TwoRopes();
    other.seed = 5;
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
    // The pieces come without pins, so both wall pins counted below are the generator's own, while
    // the given name, holes and sockets must come through unchanged.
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
    // Emptied so that the win below can only come from moves Reroute found itself.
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
    // The pin spans x -0.25 to 0.25 across red's line at x 0. Led round either side, the taut rope
    // would still lie against it, and a rope touching another colour's pin stays free.
    EXPECT_FALSE(generator.Reroute(ParseLevel(board, "stuck.json")));
}

TEST_F(LevelGeneratorTest, ADecoySocketIsOneTheRopeCannotBePinnedIn) {
    // Three ropes straight up the board; each gets one pin, and one of
    // them a second socket of its colour.
    json pieces = json::parse(R"({
      "holes": [{"color": "Pink", "position": [-1.5, -3.8], "knobRadius": 0.4},
                {"color": "Green", "position": [0, -3.9], "knobRadius": 0.4},
                {"color": "Blue", "position": [1.5, -3.9], "knobRadius": 0.4}],
      "sockets": [{"color": "Pink", "position": [-1.7, 3.6]}, {"color": "Green", "position": [-0.1, 3.7]},
                  {"color": "Blue", "position": [1.8, 3.8]}]
    })");
    LevelGenerator::Options o;
    o.pieces = ParseLevel(pieces, "decoy.json");
    o.pins = 1;
    o.decoySockets = 1;
    o.seed = 1;
    o.tries = 8;
    auto result = generator.Generate(o);
    ASSERT_TRUE(result) << generator.LastStats();
    const LevelData& d = result->board;
    ASSERT_EQ(d.sockets.size(), 4u);
    // The three given sockets keep indexes 0 to 2 and the added one follows them. Each colour has
    // one hole here, so the colour alone finds the rope it is meant to fool.
    const SocketData& decoy = d.sockets[3];
    auto hole = std::find_if(d.holes.begin(), d.holes.end(),
                             [&](const HoleData& h) { return h.color == decoy.color; });
    ASSERT_NE(hole, d.holes.end());
    EXPECT_TRUE(checker.CheckBoard(d, true).ok()) << Faults(checker.CheckBoard(d, true));

    // Nothing sits under the start screen's hint, either way up.
    auto underHint = [](Vector2 p) {
        // Covers centres with x within 1.9 and y between 1.55 and 2.15 on either side of zero; the
        // inner abs folds the turned board onto the upright one. The given pieces all lie beyond
        // 3.5, so it is the added pins and decoy that are really tested.
        return std::abs(p.x) < 1.9f && std::abs(std::abs(p.y) - 1.85f) < 0.3f;
    };
    for (const HoleData& h : d.holes) EXPECT_FALSE(underHint(h.position));
    for (const SocketData& s : d.sockets) EXPECT_FALSE(underHint(s.position));
    for (const WallPinData& w : d.wallPins) EXPECT_FALSE(underHint(w.position));

    // Steered into the decoy instead of its own socket, the rope does not
    // make a won board.
    LevelData fooled = d;
    // The iterator points into d, so the index is taken from d.holes and not from the copy. Moves
    // name their hole by this index.
    const int decoyHole = static_cast<int>(hole - d.holes.begin());
    // Only the last way point changes, so the rope still takes its winning way round the pins and
    // differs just in where it ends.
    for (SolutionMove& m : fooled.solution)
        if (m.hole == decoyHole) m.waypoints.back() = decoy.position;
    EXPECT_FALSE(checker.PlayBoard(fooled).won);
}

TEST_F(LevelGeneratorTest, ARopeOverAnotherRopesStartMustWaitForIt) {
    // Red's only way runs over blue's fresh rope: red first, and blue can
    // never be pinned.
    json board = json::parse(R"({
      "holes": [{"color": "Red", "position": [0.6, -3.5], "knobRadius": 0.4},
                {"color": "Blue", "position": [0, -1], "knobRadius": 0.4}],
      "sockets": [{"color": "Red", "position": [0.6, 3.5]}, {"color": "Blue", "position": [-1.6, 3.0]}],
      "solution": [{"hole": 0, "waypoints": [[0.6, 3.5]]}, {"hole": 1, "waypoints": [[-1.6, 3.0]]}]
    })");
    LevelData d = ParseLevel(board, "order.json");
    // Blue's fresh rope runs from its hole at (0, -1) to its knob 0.8 to the right, and red's line
    // at x 0.6 passes between them. The pair {0, 1} says that hole 0 must wait for hole 1.
    EXPECT_EQ(LevelGenerator::ForcedOrder(d), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_FALSE(checker.PlayBoard(d).won);
    // The board still carries its losing order, red first, so Reroute has to replace it. Once blue
    // is pinned up at (-1.6, 3), red's line is clear.
    auto solved = generator.Reroute(d);
    ASSERT_TRUE(solved) << generator.LastStats();
    ASSERT_EQ(solved->board.solution.size(), 2u);
    EXPECT_EQ(solved->board.solution[0].hole, 1);
    EXPECT_TRUE(checker.PlayBoard(solved->board).won);
}

}  // namespace
