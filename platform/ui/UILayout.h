// The layout pass: runs every layout controller (grids, paged scroll views)
// parents first and writes the resulting rectangles into the node
// transforms, so touches and the renderer see the same places. The event
// system runs it before it reads touches; the renderer before it draws.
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
