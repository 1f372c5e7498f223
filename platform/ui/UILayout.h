// The layout pass: runs the layout controllers (grids, paged views) parents
// first and writes the rectangles into the node transforms, so touches and the
// renderer see the same places. Touch delivery and rendering run it first.
#pragma once

namespace tanglo {

class World;
class Node;

class UILayout {
public:
    static void Rebuild(World& world);
    // One tree only (its active part).
    static void Rebuild(Node& root);
};

}  // namespace tanglo
