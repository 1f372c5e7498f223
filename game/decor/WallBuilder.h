// Makes a board's decorative walls: the authored look of each wall kind
// (its pieces, their meshes, corner size and turn), placed either from
// the values stored in the level file (the game) or by running the wall's
// layout (the wall tool and the checker, which compare the two).
#pragma once

#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/core/World.h"

namespace tanglo {

class WallBuilder {
public:
    // The corner (or cap) size each kind's pieces are authored at; the
    // layouts measure everything from it.
    static float CornerSize(WallKind kind);
    // The circle's visual has scale 1 at this size.
    static constexpr int CircleReferenceSize = 128;
    // How far, in world units, the circle's ring reaches from its centre at
    // scale 1.
    static constexpr float CircleOuterRadius = 0.64f;

    // The wall's node under `parent` ("Wall i"), its pieces set from the
    // stored values without running the layout. A stored piece naming a
    // node the kind does not have is logged and left out.
    static Node& Build(World& world, Node& parent, const WallData& wall, size_t index);
    // The same wall with its component's fields set from the record and
    // its layout run, as the authoring step does.
    static Node& BuildLaidOut(World& world, Node& parent, const WallData& wall, size_t index);

    // Every node under a wall, in build order, as the level file stores it.
    static std::vector<WallPieceData> Pieces(const Node& wall);
    // The pieces the layout gives for the wall's fields.
    static std::vector<WallPieceData> LaidOut(const WallData& wall);
    // Where the stored pieces differ from the layout's ("Main/TopLeft:
    // stored position (…) but the layout gives (…)"); empty when they match.
    static std::vector<std::string> Differences(const WallData& wall);
    // Stored and laid-out values closer than this are the same: the level
    // file keeps four decimals.
    static constexpr float Tolerance = 2e-4f;

    static std::string NodeName(size_t index) { return "Wall " + std::to_string(index); }
};

}  // namespace tanglo
