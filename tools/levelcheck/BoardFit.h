// Whether a board sits well on a 9:16 portrait screen: every piece drawn
// inside the view with a margin and every place a rope must reach inside
// the input area its end is clamped to, upright and, for boards that are
// replayed, turned by 180° with the camera at the board's RotatedOffsetY.
#pragma once

#include <string>
#include <vector>

#include "game/level/LevelData.h"

namespace tanglo {

class BoardFit {
public:
    // The view of the main camera on a 1080 × 1920 screen.
    static const float ViewWidth;
    static const float ViewHeight;
    // The ropes' input area, centred on the world origin.
    static const float InputHalfWidth;
    static const float InputHalfHeight;
    // Space kept free between a drawn piece and the screen edge.
    static constexpr float Margin = 0.1f;
    // Drawn sizes of the round pieces. They mirror the builder's look; the
    // builder keeps its own copies private.
    static constexpr float HoleRadius = 0.32f;
    static constexpr float SocketRadius = 0.42f;
    static constexpr float KnobRadius = 0.28f;
    // Where a fresh rope's end lies from its hole, in world axes (so a
    // turned board still has it to the right).
    static constexpr float StartEndOffset = 0.5f;

    struct Band {
        float low = 0, high = 0;
    };

    // Every misfit as "<piece>: <problem>", e.g. "sockets[1]: drawn 0.12
    // past the top of the screen"; empty when the board fits.
    static std::vector<std::string> Faults(const LevelData& board, bool turned);
    // The vertical extent of what the upright board draws.
    static Band DrawnHeight(const LevelData& board);
    // The camera height that shows the turned board in the same band of
    // the screen as the upright one, so it never slides under the screen's
    // edges or the interface: minus twice the middle of the drawn band,
    // rounded to 0.05.
    static float SuggestRotatedOffsetY(const LevelData& board);
    // The board as the game shows it turned by 180°: every position,
    // outline, pin point, snap area and waypoint mirrored through the
    // origin. Building this record is the same as turning the holder.
    static LevelData Turned(const LevelData& board);
};

}  // namespace tanglo
