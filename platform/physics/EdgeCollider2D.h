// An edge collider: an open polyline in the node's local coordinates, with
// an optional radius around it (0 by default: the bare segments). A rope's
// tracker resets its points every few physics steps so other ropes hit it.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/SegmentChain2D.h"

namespace tanglo {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vector2> points);

    // Local points, in order; fewer than 2 is an empty shape.
    const std::vector<Vector2>& points() const { return _points; }
    size_t pointCount() const { return _points.size(); }
    size_t edgeCount() const { return _points.size() < 2 ? 0 : _points.size() - 1; }
    // Replaces the polyline. Points that are not finite are refused: the
    // old points stay and the call returns false.
    bool SetPoints(std::span<const Vector2> points);

    // In world units, not scaled with the node. Negative or non-finite radii
    // are refused (false, radius kept).
    float edgeRadius() const { return _edgeRadius; }
    bool SetEdgeRadius(float radius);

    const std::vector<Vector2>& worldPoints() const;

protected:
    bool RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const override;
    bool ShapeContains(Vector2 p) const override;
    Vector2 ShapeClosestPoint(Vector2 p) const override;
    bool ShapeCast(const CastQuery2D& q, CastContact2D& out) const override;

private:
    std::vector<Vector2> _points;
    float _edgeRadius = 0;
    mutable SegmentChain2D _line;  // world space
};

}  // namespace tanglo
