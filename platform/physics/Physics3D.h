// The 3D raycast game code calls, on the current world's Physics3DWorld;
// without a current world nothing is hit.
#pragma once

#include <cfloat>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tanglo {

// Touches are projected onto the board with the camera's ray through the
// screen point, cast against the box on layer "Ground".
class Physics3D {
public:
    static RaycastHit Raycast(const Ray& ray, float maxDistance = FLT_MAX,
                              int layerMask = LayerMask::Everything);
};

}  // namespace tanglo
