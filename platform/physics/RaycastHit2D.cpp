/*
 * Finds the node through the collider; a miss gives null.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

namespace tanglo {

Node* RaycastHit2D::node() const {
    return collider ? &collider->node() : nullptr;
}

}  // namespace tanglo
