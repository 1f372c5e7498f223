/*
 * Gives a renderer what it needs to draw the line: width and colour at a share of its length, the
 * points in world space, and whether there is anything to see.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace tanglo {

float LineRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    return {startColor.r + (endColor.r - startColor.r) * t,
            startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t,
            startColor.a + (endColor.a - startColor.a) * t};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(node().TransformPoint(p));
    return out;
}

// A pair of ends hides the line only when neither is above zero, since a fade from 1 to 0 still
// shows along the way.
bool LineRenderer::IsVisible() const {
    return isActiveAndEnabled() && positions.size() >= 2 &&
           (startColor.a > 0.f || endColor.a > 0.f) && (startWidth > 0.f || endWidth > 0.f);
}

}  // namespace tanglo
