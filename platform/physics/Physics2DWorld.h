// The world's 2D physics: the registry of live colliders, the R-tree over
// their world boxes, and the point, ray and circle queries on them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tanglo {

class Collider2D;

// Boxes around the colliders' world shapes sit in a Boost.Geometry R-tree,
// so a query runs exact tests only on colliders near it.
//
// Keeping the index current: before every query each registered collider
// brings its world shape up to date (see Collider2D: a cheap comparison of
// the transforms up its node chain, a rebuild only when something moved or
// its points changed). A rebuilt collider queues itself, and the queued ones
// get their tree entry replaced when their box changed. Nothing is rebuilt
// for colliders that did not move.
//
// Query rules, the same for every query:
// - Only registered colliders (enabled, on an active node) whose layer is in
//   the mask are seen. Registration order is the order in which colliders
//   last became live; re-enabling one moves it to the end.
// - A cast that starts inside or touching a collider reports it at distance
//   0 (a rope's sweep starts on its own and on crossing ropes).
// - A zero-length cast tests the start only; a negative or NaN length
//   counts as zero; a zero direction counts as a zero-length cast.
// - Each collider appears at most once per query, at its first contact.
//   Hits come sorted by distance, equal distances in registration order.
class Physics2DWorld : public WorldService {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;

    // Called by colliders as they become live / stop being live.
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    // Its points, radius or offset changed.
    void QueueRebuild(const Collider2D& c);
    size_t colliderCount() const { return _colliders.size(); }
    bool IsRegistered(const Collider2D& c) const;

    // The collider containing the point (boundary inclusive); when several
    // do, the first in registration order.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::Everything);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         int layerMask = LayerMask::Everything);
    // Hits sorted by distance, as many as the buffer holds; returns the count.
    int RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        std::span<RaycastHit2D> results);
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                            int layerMask = LayerMask::Everything);
    int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, float distance,
                           int layerMask, std::span<RaycastHit2D> results);

    // Brings every collider's world shape and tree entry up to date (each
    // query does this first).
    void SyncTransforms();
    // With true (the default) every query first looks for moved colliders,
    // which costs a walk up every collider's node chain. A caller about to
    // run a burst of queries with nothing moving in between may turn it off,
    // call SyncTransforms() once and turn it back on afterwards; while off,
    // queries see transforms as of the last sync, but new points, radii,
    // offsets and enabling are still seen at once.
    bool autoSyncTransforms = true;

private:
    struct Index;
    // All hits of one cast, sorted, into _hits.
    void CastAll(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask);
    int CopyHits(std::span<RaycastHit2D> results) const;
    void Candidates(Vector2 boxMin, Vector2 boxMax);
    void SyncForQuery();
    void RefreshEntry(Collider2D& c);

    World& _world;
    std::vector<Collider2D*> _colliders;  // registration order
    uint64_t _nextRegistration = 1;
    std::unique_ptr<Index> _index;
    // Scratch reused between queries, so a query allocates nothing once warm.
    std::vector<Collider2D*> _queued;  // shapes edited since the last sync
    uint64_t _syncedTransformVersion = ~uint64_t(0);  // World::transformVersion() at the last full sync
    std::vector<Collider2D*> _candidates;
    std::vector<RaycastHit2D> _hits;
};

}  // namespace tanglo
