// A polygon collider: one closed outline, convex or not, given in the node's
// local coordinates (plus the collider's offset). Wall pins and obstacles
// are these; the rope reads the local points to push its end out of a wall.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/SegmentChain2D.h"

namespace tanglo {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points);

    // Local outline, in order; fewer than 3 points is an empty shape.
    const std::vector<Vector2>& points() const { return _points; }
    size_t pointCount() const { return _points.size(); }
    // Replaces the outline. Points that are not finite are refused: the old
    // outline stays and the call returns false.
    bool SetPoints(std::vector<Vector2> points);
    // The outline in world (board) coordinates, current.
    const std::vector<Vector2>& worldPoints() const;

protected:
    bool RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const override;
    bool ShapeContains(Vector2 p) const override;
    Vector2 ShapeClosestPoint(Vector2 p) const override;
    bool ShapeCast(const CastQuery2D& q, CastContact2D& out) const override;

private:
    std::vector<Vector2> _points;
    mutable SegmentChain2D _outline;  // world space
};

}  // namespace tanglo
