// A circle collider: the knob's pick-up area. The radius scales with the
// larger of the node's world x and y scale.
#pragma once

#include "platform/physics/Collider2D.h"

namespace tanglo {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) { SetRadius(radius); }

    float radius() const { return _radius; }
    // Negative or non-finite radii are refused (false, radius kept).
    bool SetRadius(float radius);

    Vector2 worldCenter() const;
    float worldRadius() const;

protected:
    bool RebuildWorldShape(const Matrix4& m, Vector2& boxMin, Vector2& boxMax) const override;
    bool ShapeContains(Vector2 p) const override;
    Vector2 ShapeClosestPoint(Vector2 p) const override;
    bool ShapeCast(const CastQuery2D& q, CastContact2D& out) const override;

private:
    bool ShapeOverlapsCircle(Vector2 c, float radius) const;
    float _radius = 0.5f;
    mutable Vector2 _center{0.f};
    mutable float _worldRadius = 0;
};

}  // namespace tanglo
