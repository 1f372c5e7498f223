// Whether a board sits well on every portrait screen from 3:4 to 9:21:
// every piece drawn inside the view with a margin and clear of the
// screen's controls, and every place a rope must reach inside the input
// area its end is clamped to, upright and, for boards that are replayed,
// turned by 180° with the camera at the board's RotatedOffsetY.
#pragma once

#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/rope/KnobMesh.h"

namespace tanglo {

class BoardFit {
public:
    // A screen shape boards must fit, in pixels.
    struct ScreenShape {
        const char* name;
        int width, height;
    };
    // 9:16, 9:19.5, 9:21 and 3:4: the phones of a few years back, most
    // phones today, the tallest ones, and tablets.
    static const std::vector<ScreenShape>& Screens();
    // The ropes' input area, centred on the world origin.
    static const float InputHalfWidth;
    static const float InputHalfHeight;
    // Space kept free between a drawn piece and the screen edge.
    static constexpr float Margin = 0.1f;
    // Drawn sizes of the round pieces. They mirror the builder's look; the
    // builder keeps its own copies private.
    static constexpr float HoleRadius = 0.32f;
    static constexpr float SocketRadius = 0.42f;
    static constexpr float KnobRadius = KnobMesh::Radius;
    // Where a fresh rope's end lies from its hole, in world axes (so a
    // turned board still has it to the right).
    static constexpr float StartEndOffset = 0.5f;

    struct Band {
        float low = 0, high = 0;
    };
    // Where a control of the screen lies over the board, in world units.
    struct Cover {
        std::string name;
        float left = 0, right = 0, bottom = 0, top = 0;
        // Space a piece keeps from it. Buttons and the banner want the
        // screen's margin; the tap-to-start hint only must not lie on a
        // piece, since it places itself clear of them.
        float margin = Margin;
        // Shown only while the board waits under the start screen (its
        // buttons, the tap-to-start hint), not during play.
        bool beforePlay = false;
    };
    // Space kept from the tap-to-start hint's hand and words.
    static constexpr float HintMargin = 0.02f;

    // What one screen shows: its name, the camera's view in world units,
    // and the controls over the board.
    struct Shown {
        std::string screen;
        Cover view;
        std::vector<Cover> controls;
    };
    // The view the game's camera has on this screen when nothing takes a
    // strip of it, with the camera at height cameraY.
    static Shown Plain(const ScreenShape& screen, float cameraY);

    // Every misfit on every screen of Screens() (seen plain) as "<piece>:
    // <problem>", e.g. "sockets[1]: drawn 0.12 past the top margin of the
    // screen at 9:21"; empty when the board fits.
    static std::vector<std::string> Faults(const LevelData& board, bool turned);
    // The misfits on one screen as shown: the view's edges, and the
    // controls, which no piece may touch.
    static std::vector<std::string> Faults(const LevelData& board, bool turned, const Shown& shown);
    // Pieces closer than this read as one on the other.
    static constexpr float PieceGap = 0.05f;
    // Every two pieces drawn on each other, as "<piece>: drawn on <other
    // piece> (0.12 deep)": holes, sockets, pins and obstacles by their
    // outlines, and each fresh knob (where it starts, at its drawn size),
    // which turned still lies to the right of its hole and so meets other
    // pieces than upright. A knob and its own hole are one piece.
    static std::vector<std::string> Overlaps(const LevelData& board, bool turned);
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
