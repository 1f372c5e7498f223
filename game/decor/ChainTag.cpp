// Read after the tweens and the physics steps of the frame, so the tag is
// drawn where the line ends this frame.
#include "game/decor/ChainTag.h"

#include <cmath>

#include "platform/core/Node.h"

namespace tanglo {

void ChainTag::LateUpdate() {
    RopeVerletBridge* chain = Chain.Get();
    if (!chain || chain->Segments().size() < 2) return;
    const auto& s = chain->Segments();
    Vector2 end = s.back().posNow;
    Vector2 dir = end - s[s.size() - 2].posNow;
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = len > 1e-6f ? dir / len : Vector2(0, -1);
    Vector2 at = end + dir * Drop;
    node().SetPosition({at.x, at.y, node().position().z});
    // Upright when the link hangs straight down.
    float degrees = std::atan2(dir.x, -dir.y) * 180.f / 3.14159265f;
    node().SetRotation(AngleAxis(degrees, {0, 0, 1}));
}

}  // namespace tanglo
