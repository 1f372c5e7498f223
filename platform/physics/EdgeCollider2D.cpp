#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/physics/Geometry2D.h"

namespace tanglo {

EdgeCollider2D::EdgeCollider2D(std::vector<Vector2> points) { SetPoints(points); }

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
    return _world;
}

bool EdgeCollider2D::RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const {
    _world.resize(_points.size());
    for (size_t i = 0; i < _points.size(); ++i)
        _world[i] = TransformToBoard(m, _points[i] + offset());
    if (_world.size() < 2) return false;
    BoxAround(_world, boxMin, boxMax);
    boxMin -= Vector2(_edgeRadius);
    boxMax += Vector2(_edgeRadius);
    return true;
}

bool EdgeCollider2D::ShapeContains(Vector2 p) const { return ShapeOverlapsCircle(p, 0.f); }

Vector2 EdgeCollider2D::ShapeClosestPoint(Vector2 p) const {
    if (ShapeContains(p)) return p;
    Vector2 best = _world[0];
    float bestD = INFINITY;
    for (size_t i = 0; i + 1 < _world.size(); ++i) {
        Vector2 q = Geometry2D::ClosestPointOnSegment(p, _world[i], _world[i + 1]);
        float d = SqrMagnitude(p - q);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best + Normalized(p - best) * _edgeRadius;
}

bool EdgeCollider2D::ShapeCast(const CastQuery2D& q, CastContact2D& out) const {
    return SweepSegments(q, _world, false, _edgeRadius, out);
}

bool EdgeCollider2D::ShapeOverlapsCircle(Vector2 c, float radius) const {
    return SegmentsTouchCircle(_world, false, c, radius + _edgeRadius);
}

}  // namespace tanglo
