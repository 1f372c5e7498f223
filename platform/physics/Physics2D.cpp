/*
 * Forwards each static query to the Physics2DWorld service of the world that is current at the
 * time of the call. Nothing is cached here, so switching the current world redirects the very next
 * call. Without one, queries return a null collider, a default hit or a count of 0, and the sync
 * calls do nothing.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/World.h"
#include "platform/physics/Physics2DWorld.h"

namespace tanglo {

namespace {
Physics2DWorld* Current() {
    World* w = World::Current();
    return w ? &w->Service<Physics2DWorld>() : nullptr;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto* p = Current();
    return p ? p->OverlapPoint(point, layerMask) : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto* p = Current();
    return p ? p->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, int layerMask,
                               std::span<RaycastHit2D> results) {
    // Read only as many results as the returned count; without a world the span is left untouched.
    auto* p = Current();
    return p ? p->RaycastNonAlloc(origin, direction, distance, layerMask, results) : 0;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    auto* p = Current();
    return p ? p->CircleCast(origin, radius, direction, distance, layerMask) : RaycastHit2D{};
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, float distance,
                                  int layerMask, std::span<RaycastHit2D> results) {
    auto* p = Current();
    return p ? p->CircleCastNonAlloc(origin, radius, direction, distance, layerMask, results) : 0;
}

void Physics2D::SyncTransforms() {
    if (auto* p = Current()) p->SyncTransforms();
}

void Physics2D::SetAutoSyncTransforms(bool on) {
    // The flag lives in the physics world, so a call made without a current world is lost rather
    // than applied to a later one.
    if (auto* p = Current()) p->autoSyncTransforms = on;
}

}  // namespace tanglo
