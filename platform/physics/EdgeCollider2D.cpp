/*
 * Turns an open polyline in local coordinates into a world-space segment chain that answers the
 * containment, closest-point and cast hooks. The setters only store values and mark the shape
 * dirty; RebuildWorldShape refills the chain when the base class syncs. The hooks read that chain
 * as it stands, so a sync must come before them.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

namespace tanglo {

EdgeCollider2D::EdgeCollider2D(std::vector<Vector2> points) {
    SetPoints(points);
}

bool EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    _points.assign(points.begin(), points.end());
    MarkShapeDirty();
    return true;
}

bool EdgeCollider2D::SetEdgeRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) return false;
    _edgeRadius = radius;
    MarkShapeDirty();
    return true;
}

const std::vector<Vector2>& EdgeCollider2D::worldPoints() const {
    SyncShape();
    return _line.points();
}

bool EdgeCollider2D::RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const {
    std::vector<Vector2> world(_points.size());
    for (size_t i = 0; i < _points.size(); ++i)
        world[i] = TransformToBoard(m, _points[i] + offset());
    _line.Build(world, false, _edgeRadius);
    if (world.size() < 2) return false;
    BoxAround(world, boxMin, boxMax);
    // The box has to cover the rounded border too, or the index would miss contacts there: points
    // (0,0) and (2,0) with radius 0.5 give (-0.5,-0.5) to (2.5,0.5).
    boxMin -= Vector2(_edgeRadius);
    boxMax += Vector2(_edgeRadius);
    return true;
}

bool EdgeCollider2D::ShapeContains(Vector2 p) const {
    return _line.TouchesCircle(p, 0.f);
}

Vector2 EdgeCollider2D::ShapeClosestPoint(Vector2 p) const {
    if (ShapeContains(p)) return p;
    float d2;
    Vector2 best = _line.Closest(p, d2);
    return best + Normalized(p - best) * _edgeRadius;
}

bool EdgeCollider2D::ShapeCast(const CastQuery2D& q, CastContact2D& out) const {
    return _line.Sweep(q, out);
}

}  // namespace tanglo
