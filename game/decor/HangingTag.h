// A tag on a string and a string of beads hanging from swinging anchors,
// built off to the side of the board and filmed into a render texture
// that a screen shows: the verlet line with its tag, the verlet chain with
// its beads, the anchors on tweens.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace tanglo {

class HangingTag {
public:
    // The environment's root (inactive; show it to start the rope) at
    // `at`, filmed into `textureName` with a view `viewHeight` units tall
    // and `aspect` (width over height) wide. The anchor is at the view's
    // top centre; the string (8.75 units) hangs almost to its bottom.
    static Node& Build(World& world, const std::string& name, Vector3 at,
                       const std::string& textureName, float viewHeight, float aspect,
                       const std::string& tagSprite, Color color);
    static constexpr const char* AnchorName = "Anchor";
    static constexpr const char* RopeName = "Rope";
    static constexpr const char* TagName = "Tag";
    static constexpr const char* BeadAnchorName = "BeadAnchor";
    static constexpr const char* BeadsName = "Beads";
};

// Shows a node (a hanging tag's environment) while the node it sits on is
// shown, so the rope only runs while its screen is up.
class ShowWhileEnabled : public Component {
public:
    Ref<Node> Shown;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tanglo
