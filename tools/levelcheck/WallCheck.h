// The checks on a board's decorative walls: the stored pieces must be what
// the walls' layouts give for their fields (a stale board cannot ship),
// every board has a frame, and no wall piece is drawn over a board piece,
// past the screen's margin or under a control.
#pragma once

#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "tools/levelcheck/BoardFit.h"

namespace tanglo {

class WallCheck {
public:
    // A drawn wall piece, in board coordinates.
    struct Drawn {
        std::string name;  // "walls[0] Main/TopLeft"
        float left, right, bottom, top;
        size_t wall = 0;  // index into the board's walls
    };
    // Every shown piece of every wall except the background plates, which
    // lie under the board; measured from its mesh as the game places it.
    static std::vector<Drawn> Pieces(const LevelData& board);

    // Space a wall piece keeps from the board's pieces.
    static constexpr float PieceGap = 0.05f;
    // Wall pieces drawn over (or within PieceGap of) a board piece.
    static std::vector<std::string> Overlaps(const LevelData& board);

    // Stale or missing walls and wall pieces over board pieces.
    static std::vector<std::string> Faults(const LevelData& board);
    // Wall pieces past the screen's margin or under its controls.
    static std::vector<std::string> Faults(const LevelData& board, bool turned,
                                           const BoardFit::Shown& shown);
};

}  // namespace tanglo
