#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/physics/Geometry2D.h"

namespace tanglo {

PolygonCollider2D::PolygonCollider2D(std::vector<Vector2> points) { SetPoints(std::move(points)); }

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    _points = std::move(points);
    MarkShapeDirty();
    return true;
}

const std::vector<Vector2>& PolygonCollider2D::worldPoints() const {
    SyncShape();
    return _world;
}

bool PolygonCollider2D::RebuildWorldShape(const Matrix4& m, Vector2& boxMin,
                                          Vector2& boxMax) const {
    _world.resize(_points.size());
    for (size_t i = 0; i < _points.size(); ++i)
        _world[i] = TransformToBoard(m, _points[i] + offset());
    if (_world.size() < 3) return false;
    BoxAround(_world, boxMin, boxMax);
    return true;
}

bool PolygonCollider2D::ShapeContains(Vector2 p) const {
    return Geometry2D::PointInPolygon(p, _world);
}

Vector2 PolygonCollider2D::ShapeClosestPoint(Vector2 p) const {
    return ShapeContains(p) ? p : Geometry2D::ClosestPointOnOutline(p, _world);
}

bool PolygonCollider2D::ShapeCast(const CastQuery2D& q, CastContact2D& out) const {
    if (ShapeContains(q.origin)) {
        out.distance = 0;
        return true;
    }
    return SweepSegments(q, _world, true, 0.f, out);
}

}  // namespace tanglo
