// The 2D queries game code calls, on the current world's Physics2DWorld;
// without a current world every query finds nothing.
#pragma once

#include <cfloat>
#include <span>

#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tanglo {

class Collider2D;

// The rules the queries follow (masks, starting inside, zero-length casts,
// ordering) are with Physics2DWorld.
class Physics2D {
public:
    static constexpr int AllLayers = LayerMask::Everything;

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = FLT_MAX,
                                int layerMask = AllLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, int layerMask,
                               std::span<RaycastHit2D> results);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = FLT_MAX, int layerMask = AllLayers);
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, float distance,
                                  int layerMask, std::span<RaycastHit2D> results);
    static void SyncTransforms();
    // See Physics2DWorld::autoSyncTransforms.
    static void SetAutoSyncTransforms(bool on);
};

}  // namespace tanglo
