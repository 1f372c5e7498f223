/*
 * Forwards the cast to the current world's service, or returns a default hit, which converts to
 * false.
 */
#include "platform/physics/Physics3D.h"

#include "platform/core/World.h"
#include "platform/physics/Physics3DWorld.h"

namespace tanglo {

RaycastHit Physics3D::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    World* w = World::Current();
    return w ? w->Service<Physics3DWorld>().Raycast(ray, maxDistance, layerMask) : RaycastHit{};
}

}  // namespace tanglo
