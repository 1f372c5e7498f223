// Marks the renderer lays over a mesh's lit material without touching the
// material: bands across a tube's length, read from a cell mask, and a
// diagonal warning hatch that shows on any colour, red included.
#pragma once

#include <cstdint>

namespace tanglo {

struct MeshOverlay {
    static constexpr int MaxBandCells = 16;

    // Bit k set: cell k of each period is a band. 0 draws no bands.
    uint32_t bands = 0;
    int bandCells = 12;
    // World units of one period along the tube.
    float bandPeriod = 1.2f;
    // World units the mesh's uv v runs over from 0 to 1 (a tube's length).
    float length = 0;
    bool hatch = false;

    bool operator==(const MeshOverlay&) const = default;
};

}  // namespace tanglo
