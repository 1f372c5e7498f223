// The room a new rope has on a board being laid out: everything it must keep
// clear of (ropes already laid, other holes and sockets, fresh ropes still to
// be played, pins of other colours, obstacles, the edge of the input area),
// grown by the clearance a rope with pins at its corners needs, as a
// navigation map. Its shortest paths are ways the rope could run; the
// generator puts the rope's pins at their corners.
#pragma once

#include <optional>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMap.h"
#include "tools/levelgen/RopeRouter.h"

namespace tanglo {

class FreeSpace {
public:
    // How far a way keeps from what it passes. Enough to pass; a pin that
    // ends up between the way and something else is caught by the router's
    // checks, which have the last word.
    static constexpr float RopeClearance = 0.6f;
    static constexpr float HoleClearance = 0.55f;
    static constexpr float SocketClearance = 0.65f;
    static constexpr float FreshClearance = 0.4f;
    static constexpr float PinClearance = 0.8f;
    static constexpr float ObstacleClearance = 0.6f;

    FreeSpace(const LevelData& board, int hole, const std::vector<RopeRouter::Route>& laid,
              const std::vector<int>& later);

    // A way from `from` to `to` around everything to keep clear of, or
    // nothing.
    std::optional<std::vector<Vector2>> Way(Vector2 from, Vector2 to) const;
    // Whether a point lies outside every area to keep clear of.
    bool Open(Vector2 p) const;

    // Pins of a rope that make it run through the corners of `way`: each a
    // wrap radius inside its corner, on a 0.05 grid, with the side the rope
    // passes it on.
    struct CornerPin {
        Vector2 centre{0.f};
        int side = 1;
    };
    static std::vector<CornerPin> CornerPins(const std::vector<Vector2>& way, float wrapRadius);
    // A way with each run of close corners (where it hugs a round area)
    // made one corner on open ground, and corners that hardly turn dropped.
    std::vector<Vector2> Simplified(const std::vector<Vector2>& way) const;

private:
    void Keep(const std::vector<Vector2>& outline);

    NavMap _map;
    std::vector<std::vector<Vector2>> _areas;
};

}  // namespace tanglo
