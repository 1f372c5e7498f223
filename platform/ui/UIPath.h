// Finds a UI node by the names screens are built with ("GameScreen/Retry" or
// "GameScreen.Retry"), from a scene root or from any node, inactive ones
// included, so a hidden control is found and reported as hidden.
#pragma once

#include <string>
#include <vector>

namespace tanglo {

class World;
class Node;

class UIPath {
public:
    // The names of a path: split at "/" when it has one, else at ".".
    // Empty for an empty path or one with an empty name in it.
    static std::vector<std::string> Split(const std::string& path);
    // A path from a scene root first, else the first node in scene order
    // whose name is the path's first and below which the rest follows.
    static Node* Find(const World& world, const std::string& path);
    // Below a node (the node itself is not part of the path).
    static Node* Find(const Node& from, const std::string& path);
};

}  // namespace tanglo
