// The world's 3D physics: the live box colliders and the raycast against
// them.
#pragma once

#include <cfloat>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tanglo {

class BoxCollider;

// A board holds a ground box and one snap box per socket, so a plain list is
// all the index it needs.
//
// Rules: only registered boxes (enabled, on an active node) on the mask are
// seen; a ray that starts inside a box hits it at distance 0 (as in 2D); the
// nearest hit wins, equal distances going to the box registered first; a
// negative or NaN distance counts as zero.
class Physics3DWorld : public WorldService {
public:
    explicit Physics3DWorld(World&) {}
    ~Physics3DWorld() override;

    void Register(BoxCollider& c);
    void Unregister(BoxCollider& c);
    size_t colliderCount() const { return _colliders.size(); }

    RaycastHit Raycast(const Ray& ray, float maxDistance = FLT_MAX,
                       int layerMask = LayerMask::Everything) const;

private:
    std::vector<BoxCollider*> _colliders;  // registration order
};

}  // namespace tanglo
