/*
 * Keeps a flat list of boxes and scans it for each ray, keeping the nearest hit. A box's _physics
 * pointer doubles as its registered flag, so list and pointer change together.
 */
#include "platform/physics/Physics3DWorld.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"

namespace tanglo {

Physics3DWorld::~Physics3DWorld() {
    // Boxes may outlive the world, so their pointers to it are cleared.
    for (BoxCollider* c : _colliders) c->_physics = nullptr;
}

void Physics3DWorld::Register(BoxCollider& c) {
    if (c._physics == this) return;
    c._physics = this;
    _colliders.push_back(&c);
}

void Physics3DWorld::Unregister(BoxCollider& c) {
    if (c._physics != this) return;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
    c._physics = nullptr;
}

RaycastHit Physics3DWorld::Raycast(const Ray& ray, float maxDistance, int layerMask) const {
    RaycastHit best;
    for (BoxCollider* c : _colliders) {
        if (!LayerMask::InMask(c->node().layer(), layerMask)) continue;
        auto hit = c->Raycast(ray, maxDistance);
        if (hit && (!best || hit->distance < best.distance)) best = *hit;
    }
    return best;
}

}  // namespace tanglo
