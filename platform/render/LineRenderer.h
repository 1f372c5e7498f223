// Draws a polyline through its points as a flat band facing the camera,
// with widths and colours blended from start to end (guide lines, the
// decorative ropes, debug drawing).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class LineRenderer : public Component {
public:
    // World points, or points in the node's space when useWorldSpace is off.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }

    // Width and colour at a share 0..1 of the way from the first point.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // Whether the renderer should draw it this frame.
    bool IsVisible() const;
};

}  // namespace tanglo
