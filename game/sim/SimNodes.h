// The sim's view of the scene graph: the active scene's node tree with
// each node's activity, world transform and components, so tests and tools
// see what the puzzle state does not (decorative chains, a turning prize).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"

namespace tanglo {

class SimNodes {
public:
    // Every root of the active scene with its subtree, or the one node at
    // `path` ("GiftTag/Anchor") with its own; null when no node is there.
    static nlohmann::json Dump(const World& world, const std::string& path = "");
    static nlohmann::json Describe(const Node& node);
};

}  // namespace tanglo
