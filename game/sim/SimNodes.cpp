// Numbers are rounded to four decimals: finer than anything drawn, and the
// answers stay readable and stable across compilers.
#include "game/sim/SimNodes.h"

#include <cmath>

#include "platform/core/TypeName.h"

namespace tanglo {

namespace {

using nlohmann::json;

double Round(float v) {
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // A small negative such as -0.00001 rounds to -0.0, which equals 0 but would print with its
    // sign, so plain zero is returned instead.
    return r == 0 ? 0.0 : r;
}

json Triple(Vector3 v) {
    return json::array({Round(v.x), Round(v.y), Round(v.z)});
}

}  // namespace

json SimNodes::Describe(const Node& n) {
    json components = json::array();
    // Components already marked destroyed may still be in the list, so they are skipped, as
    // destroyed children are below.
    for (const auto& c : n.components())
        if (c && !c->IsDestroyed()) components.push_back(TypeNameOf(*c));
    json children = json::array();
    for (size_t i = 0; i < n.childCount(); ++i)
        if (!n.GetChild(i)->IsDestroyed()) children.push_back(Describe(*n.GetChild(i)));
    return {{"name", n.name()},
            {"active", n.activeInHierarchy()},
            {"activeSelf", n.activeSelf()},
            {"position", Triple(n.position())},
            {"rotation", Triple(n.eulerAngles())},
            {"scale", Triple(n.lossyScale())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

json SimNodes::Dump(const World& world, const std::string& path) {
    Scene* scene = world.activeScene();
    // An empty path asks for a list, so no scene gives []; a named node gives null, which the
    // nodes command turns into an error.
    if (!scene) return path.empty() ? json::array() : json(nullptr);
    if (path.empty()) {
        json out = json::array();
        for (Node* root : scene->RootNodes())
            if (root && !root->IsDestroyed()) out.push_back(Describe(*root));
        return out;
    }
    const auto slash = path.find('/');
    // "GiftTag/Anchor" looks up root "GiftTag", then "Anchor" beneath it. With no slash, substr
    // takes the whole path and the root itself is the answer.
    Node* root = scene->FindRoot(path.substr(0, slash));
    if (!root) return nullptr;
    Node* n = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    return n && !n->IsDestroyed() ? Describe(*n) : json(nullptr);
}

}  // namespace tanglo
