// The meshes wall pieces are made of: rounded corner posts, edge bars, a
// centre slab, a background plate, a ring and the rounded caps of a row.
// Built once per look and shared by every wall that uses it.
#pragma once

#include <memory>

#include "platform/mesh/Mesh.h"

namespace tanglo {

class WallMeshes {
public:
    // Pieces are authored standing on their local x-z plane with their
    // height along local y (a layout stretches x along an edge, z across
    // it, and leaves y, the height, at 1); the wall turns them so that y
    // points at the camera. All footprints are of unit size.

    // A post with rounded sides and a bevelled top, `height` tall.
    static std::shared_ptr<Mesh> Post(float height);
    // A bar along x whose footprint spans z from `zLow` to `zHigh`, with a
    // bevelled top.
    static std::shared_ptr<Mesh> Bar(float zLow, float zHigh, float height);
    // The end of a row: a footprint rounded at -x (a half disc of diameter
    // 1 centred at x = -1) running straight to x = 0.5, so the cap stands
    // out past the row's middle; the right end is the same turned round.
    static std::shared_ptr<Mesh> EndCap(float height);
    // A ring footprint between the two radii.
    static std::shared_ptr<Mesh> Ring(float outer, float inner, float height);
    // A flat square of side 1 in the local x-y plane, facing -z; the one
    // piece that lies in the wall's own plane.
    static std::shared_ptr<Mesh> Plate();
};

}  // namespace tanglo
