// An axis-aligned box in world space (centre and half-size), as colliders
// report their extent: the snap area of a socket is tested with Contains.
#pragma once

#include "platform/core/Math.h"

namespace tanglo {

struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Inclusive: a point on a face is inside.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const Vector3& point);
    bool operator==(const Bounds&) const = default;
};

}  // namespace tanglo
