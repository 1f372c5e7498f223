// One result of a 2D ray or circle cast: which collider, where, how far.
// Converts to true when something was hit.
#pragma once

#include "platform/core/Math.h"

namespace tanglo {

class Collider2D;
class Node;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // Contact point on the collider's surface; the cast's origin when the
    // cast started inside the collider.
    Vector2 point{0.f};
    // Surface normal at the contact, pointing back toward the cast; minus
    // the cast direction when the cast started inside.
    Vector2 normal{0.f};
    // Where the cast's centre was at the contact (the point, for a ray).
    Vector2 centroid{0.f};
    float distance = 0;
    // distance / the cast's length (0 for a zero-length cast).
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    // The node the hit collider lives on.
    Node* node() const;
};

}  // namespace tanglo
