// Makes candidate boards for authors: lays out holes, sockets, pins and
// obstacles from a seed, finds for every rope a route round all pins of
// its colour such that no two ropes come near each other and none touches a
// pin of another colour or an obstacle, writes that as the stored solution,
// and keeps only boards the real game wins with it. Boards are meant to be
// tuned by hand afterwards; Reroute re-solves a tuned board.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelgen/RopeRouter.h"

namespace tanglo {

class LevelGenerator {
public:
    enum class Layout {
        Rows,   // holes low, sockets high, pins between
        Cross,  // like Rows, but every socket sits across from its hole
        Free,   // anything anywhere
        Sides,  // holes down the left, sockets down the right
    };

    struct Options {
        int ropes = 2;
        // Pins of each rope's colour, rope by rope; ropes past the list get
        // `pins`. A rope laid along a free way may get fewer (at least one):
        // as many as its way has corners.
        std::vector<int> pinsOf;
        int pins = 1;
        // How many of those pins go right across another rope's straight
        // way, so that rope has to keep clear of a pin it must not touch
        // (the pin's own rope still has to wrap it).
        int decoys = 0;
        int obstacles = 0;
        // Extra sockets of a rope's colour in the wrong place: near its
        // straight way, where no route of that rope round its pins keeps
        // clear of the other ropes, so a rope pinned there spoils the board.
        int decoySockets = 0;
        // Pairs of ropes whose order of play is forced (every route of one
        // runs over the other's fresh rope) the board must have at least.
        int ordered = 0;
        // At least one rope's route must be this many times as long as its
        // straight way (0: no such demand).
        float detour = 0;
        // Pins may stand where the start screen's hint usually lies (it
        // moves aside for them): room for bends on crowded boards.
        bool pinsUnderHint = false;
        Layout layout = Layout::Rows;
        uint64_t seed = 1;
        int tries = 300;  // layouts tried; the best proven one is kept
        std::string name;
        // Where the board will be written: its number sets the level it is
        // proven at (the controls and banner a player there sees).
        std::string file;
        float pinRadius = 0.25f;
        // Pieces laid out by an author: its holes, sockets, pins and
        // obstacles are kept as they are and the generator adds the pins
        // and obstacles asked for (so `ropes` and `layout` do not apply).
        std::optional<LevelData> pieces;
    };

    struct Result {
        LevelData board;  // with its solution and RotatedOffsetY
        float score = 0;
        int combinations = 0;  // how many route choices solve it (capped)
        std::string summary;   // one line for people
    };

    // The sim must outlive the generator; the generator plays every board
    // it keeps.
    explicit LevelGenerator(SimSession& sim);

    // The best board found, or nothing.
    std::optional<Result> Generate(const Options& options);
    // A solution for an existing board's pieces (the pieces are kept as they
    // are); nothing when no routing the game wins is found.
    std::optional<Result> Reroute(const LevelData& board);

    static std::optional<Layout> ParseLayout(const std::string& name);
    // Why a board's pieces cannot be routed, for the author: per rope, how
    // many routes it has, or what stops each way round its pins; and which
    // ropes' shortest routes come too near each other.
    static std::string Explain(const LevelData& board);
    // Pairs (a, b) where a can only be played after b: every route of a
    // runs over b's fresh rope.
    static std::vector<std::pair<int, int>> ForcedOrder(const LevelData& board);
    // The longest route of the solution against its rope's straight way.
    static float LongestDetour(const LevelData& board,
                               const std::vector<RopeRouter::Route>& routes);

    // What the last Generate went through, for people: layouts that did not
    // fit, that had no routing, candidates played and how many of them won;
    // after a failed Reroute, why it failed.
    const std::string& LastStats() const { return _stats; }
    // The board with the first solution the last proof tried (empty when
    // none was tried), for an author to look at when the game refused it.
    const LevelData& LastAttempt() const { return _lastAttempt; }

private:
    struct Solved {
        std::vector<RopeRouter::Route> routes;  // per hole
        std::vector<int> order;                 // holes in the order they are played
        int combinations = 0;
        float score = 0;
        std::string summary;
    };

    struct Laid {
        LevelData board;
        std::vector<RopeRouter::Route> routes;  // one way it is solved, per hole
        std::vector<int> order;                 // holes in the order they are played
    };

    std::optional<Laid> Lay(const Options& o, std::mt19937_64& rng) const;
    // Searches the route choices of every rope for a set that keeps apart
    // when played in `order` (a rope must also keep clear of the ropes not
    // yet played) and scores the board; `known` (routes per hole) stands in
    // when the search gives up before it finds one.
    std::optional<Solved> Solve(const LevelData& board, const std::vector<int>& order,
                                const std::vector<RopeRouter::Route>* known = nullptr) const;
    // Writes the routes as the solution and plays it; tries a few knob
    // orbits. True when the game wins the board.
    bool Prove(LevelData& board, const Solved& solved);

    SimSession& _sim;
    LevelChecker _checker;
    std::string _stats;
    std::string _lastRefusal;  // why the last Prove gave up
    LevelData _lastAttempt;    // the first solution it tried
    // Layouts given up, by the stage that failed ("ropes", "fit", ...).
    mutable std::map<std::string, int> _unplacedAt;
};

}  // namespace tanglo
