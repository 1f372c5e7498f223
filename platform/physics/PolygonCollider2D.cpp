/*
 * Holds a polygon in local points and answers containment, closest-point and cast questions on its
 * board-space outline. SetPoints stores the points and marks the shape dirty; RebuildWorldShape
 * later fills _outline. The Shape methods read _outline as it stands, so a sync must come before
 * them.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/physics/Geometry2D.h"

namespace tanglo {

PolygonCollider2D::PolygonCollider2D(std::vector<Vector2> points) {
    SetPoints(std::move(points));
}

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    _points = std::move(points);
    MarkShapeDirty();
    return true;
}

const std::vector<Vector2>& PolygonCollider2D::worldPoints() const {
    SyncShape();
    return _outline.points();
}

bool PolygonCollider2D::RebuildWorldShape(const Matrix4& m, Vector2& boxMin,
                                          Vector2& boxMax) const {
    std::vector<Vector2> world(_points.size());
    for (size_t i = 0; i < _points.size(); ++i)
        world[i] = TransformToBoard(m, _points[i] + offset());
    // Built before the size check, so an emptied shape does not keep its old outline.
    _outline.Build(world, true, 0.f);
    if (world.size() < 3) return false;
    BoxAround(world, boxMin, boxMax);
    return true;
}

bool PolygonCollider2D::ShapeContains(Vector2 p) const {
    return Geometry2D::PointInPolygon(p, _outline.points());
}

Vector2 PolygonCollider2D::ShapeClosestPoint(Vector2 p) const {
    float d2;
    return ShapeContains(p) ? p : _outline.Closest(p, d2);
}

bool PolygonCollider2D::ShapeCast(const CastQuery2D& q, CastContact2D& out) const {
    // Sweep knows just the edges, so a start deep inside needs its own test. Here out gets a
    // distance but no point or normal.
    if (ShapeContains(q.origin)) {
        out.distance = 0;
        return true;
    }
    return _outline.Sweep(q, out);
}

}  // namespace tanglo
