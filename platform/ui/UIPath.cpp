/*
 * Splits a path into names and matches them against node names, one tree level per name. Both
 * lookups try the exact place first, the scene roots or the node's own children, and then search
 * deeper for a node from which the whole path can be followed. Activity is not checked, so hidden
 * nodes are found as well.
 */
#include "platform/ui/UIPath.h"

#include "platform/core/World.h"

namespace tanglo {

namespace {

// Follows names from index `first`, taking the first live child that matches and never backing up:
// with two siblings called "Panel", "Panel/Close" fails here if just the second has "Close". When
// no names are left it returns `from` itself, which is how a one-name path matches.
Node* Descend(const Node& from, const std::vector<std::string>& names, size_t first) {
    const Node* cur = &from;
    for (size_t i = first; i < names.size() && cur; ++i) {
        const Node* next = nullptr;
        for (Node* c : cur->Children())
            if (!c->IsDestroyed() && c->name() == names[i]) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Depth first, parents before children. A node with the right first name but without the rest
// below it does not end the search. `names` must not be empty.
Node* SearchBelow(const Node& n, const std::vector<std::string>& names) {
    if (n.IsDestroyed()) return nullptr;
    if (n.name() == names[0])
        if (Node* hit = Descend(n, names, 1)) return hit;
    for (Node* c : n.Children())
        if (Node* hit = SearchBelow(*c, names)) return hit;
    return nullptr;
}

}  // namespace

std::vector<std::string> UIPath::Split(const std::string& path) {
    // One separator serves the whole path, so "Screen/v1.2" keeps its dot and gives "Screen" and
    // "v1.2".
    char sep = path.find('/') != std::string::npos ? '/' : '.';
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t end = path.find(sep, start);
        std::string name =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name.empty()) return {};
        names.push_back(std::move(name));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

Node* UIPath::Find(const World& world, const std::string& path) {
    auto names = Split(path);
    if (names.empty()) return nullptr;
    // All roots of all scenes are tried before any deeper search, so a root in a later scene wins
    // over a nested match in an earlier one.
    for (auto& scene : world.scenes())
        for (Node* root : scene->RootNodes())
            if (root->name() == names[0])
                if (Node* hit = Descend(*root, names, 1)) return hit;
    for (auto& scene : world.scenes())
        for (Node* root : scene->RootNodes())
            if (Node* hit = SearchBelow(*root, names)) return hit;
    return nullptr;
}

Node* UIPath::Find(const Node& from, const std::string& path) {
    auto names = Split(path);
    if (names.empty()) return nullptr;
    // Starts at index 0 because the path's first name is a child of `from`, not `from` itself.
    if (Node* hit = Descend(from, names, 0)) return hit;
    for (Node* c : from.Children())
        if (Node* hit = SearchBelow(*c, names)) return hit;
    return nullptr;
}

}  // namespace tanglo
