// Chooses a board's decorative walls from its pieces alone: a frame (a
// FlexWallGroup) round the play area, as large as the screens' controls
// allow and clear of every piece both ways up, and the pieces of each wall
// as its layout gives them. The same board always gets the same walls.
#pragma once

#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "tools/levelcheck/BoardFit.h"

namespace tanglo {

class LevelChecker;

class WallFramer {
public:
    // The rim stands this much larger than the frame.
    static constexpr float FrameRim = 0.1f;

    struct Result {
        std::vector<WallData> walls;  // laid out, pieces filled in
        std::string error;            // why the board cannot be framed
        std::string note;             // what was chosen, for the tool's line
    };
    // `covers` are the screens' controls over the board, in board
    // coordinates (Covers): the frame is shortened at the top or bottom to
    // keep its margin from them, the inner walls keep off them.
    static Result Choose(const LevelData& board, const std::vector<BoardFit::Cover>& covers = {});
    // Every control of every screen the fit check uses, upright and turned,
    // as a board at a level that shows them all (the skip button, the
    // banner, the start screen and its hint) meets them: so the frame does
    // not depend on the board's number.
    static std::vector<BoardFit::Cover> Covers(const LevelData& board, LevelChecker& checker);

    // A box by its centre and half extents.
    struct Box;
    // The box (half extents about a centre) a frame's outer edge must stay
    // within on every screen the board is shown on, upright and turned.
    struct Box {
        float cx = 0, cy = 0, hx = 0, hy = 0;
    };
    // Inside the frame chosen for the board, clear of its corners.
    static Box InsideFrame(const LevelData& board);
    static Box Allowed(const LevelData& board);
    // The box the board draws its pieces in, both ways up (a fresh knob
    // lies to the right in world axes, so to the left on the board when it
    // is turned); where inner walls may not go.
    static Box Drawn(const LevelData& board);
    // Fills in a wall's pieces from its layout.
    static void LayOut(WallData& wall);

    // Inner decoration, inside the frame where the board leaves room: a
    // round wall in the widest clear spot when its ring would reach at
    // least MinRingRadius, else a low row along the longest clear line
    // near the frame's top or bottom when it would be at least MinRowLength
    // long, else none. Both are low
    // enough for a rope to lie over; they keep InnerGap from every piece,
    // fresh ropes included, on either side of their holes.
    static constexpr float MinRingRadius = 0.7f;
    static constexpr float MaxRingRadius = 0.8f;
    static constexpr float MinRowLength = 3.f;
    static constexpr float MaxRowLength = 4.f;
    static constexpr float InnerGap = 0.15f;
    // `inside` is where they must stay: the frame's inner edge (the part of
    // the play area a turned, lifted camera still shows).
    static std::vector<WallData> Inner(const LevelData& board, const Box& inside,
                                       const std::vector<BoardFit::Cover>& covers = {});
};

}  // namespace tanglo
