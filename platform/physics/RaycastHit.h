// One result of a 3D raycast against box colliders; true when something
// was hit.
#pragma once

#include "platform/core/Math.h"

namespace tanglo {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace tanglo
