/*
 * Answers point, cast and overlap queries from a cached world centre and radius. RebuildWorldShape
 * fills that cache and SetRadius marks it dirty. The world getters sync it first, but the Shape
 * methods read it directly, so it must be current before they run.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/physics/Geometry2D.h"

namespace tanglo {

bool CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) return false;
    _radius = radius;
    MarkShapeDirty();
    return true;
}

Vector2 CircleCollider2D::worldCenter() const {
    SyncShape();
    return _center;
}

float CircleCollider2D::worldRadius() const {
    SyncShape();
    return _worldRadius;
}

bool CircleCollider2D::RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const {
    _center = TransformToBoard(m, offset());
    _worldRadius = _radius * PlanarScale(m);
    boxMin = _center - Vector2(_worldRadius);
    boxMax = _center + Vector2(_worldRadius);
    return true;
}

bool CircleCollider2D::ShapeContains(Vector2 p) const {
    return ShapeOverlapsCircle(p, 0.f);
}

Vector2 CircleCollider2D::ShapeClosestPoint(Vector2 p) const {
    if (ShapeContains(p)) return p;
    return _center + Normalized(p - _center) * _worldRadius;
}

bool CircleCollider2D::ShapeCast(const CastQuery2D& q, CastContact2D& out) const {
    // Growing the circle by the query's radius reduces a disc cast to a ray: radii 2 and 0.5 touch
    // with centres 2.5 apart.
    auto t = Geometry2D::RayCircle(q.origin, q.dir, q.distance, _center, _worldRadius + q.radius);
    if (!t) return false;
    out.distance = *t;
    // At distance 0 the normal and point stay as the caller passed them.
    if (*t == 0) return true;
    Vector2 centre = q.origin + q.dir * *t;
    Vector2 n = Normalized(centre - _center);
    if (SqrMagnitude(n) == 0) n = -q.dir;
    out.distance = *t;
    out.normal = n;
    out.point = _center + n * _worldRadius;
    return true;
}

bool CircleCollider2D::ShapeOverlapsCircle(Vector2 c, float radius) const {
    return Geometry2D::SegmentIntersectsCircle(c, c, _center, _worldRadius + radius);
}

}  // namespace tanglo
