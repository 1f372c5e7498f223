// A 3D ray, origin and unit direction: the camera's ray through a screen
// point, cast at the ground.
#pragma once

#include "platform/core/Math.h"

namespace tanglo {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};  // unit length, or zero for a zero input

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(Normalized(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tanglo
