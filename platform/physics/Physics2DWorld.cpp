/*
 * Keeps the live colliders in registration order, indexes their world boxes in an R-tree and
 * answers point and cast queries. A query first brings stale shapes and their tree entries up to
 * date, then collects the colliders whose boxes overlap its own, filters them by layer and runs
 * the exact shape test. Casts leave their hits sorted in _hits, from which the public methods take
 * the first or copy as many as fit. _candidates and _hits are shared by all queries, so each new
 * one overwrites the last.
 */
#include "platform/physics/Physics2DWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "platform/physics/Collider2D.h"

namespace tanglo {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {
using BPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using Entry = std::pair<BBox, Collider2D*>;

BBox MakeBox(Vector2 mn, Vector2 mx) {
    return BBox(BPoint(mn.x, mn.y), BPoint(mx.x, mx.y));
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

struct Physics2DWorld::Index {
    bgi::rtree<Entry, bgi::rstar<16>> tree;
};

Physics2DWorld::Physics2DWorld(World& world) : _world(world), _index(std::make_unique<Index>()) {}

Physics2DWorld::~Physics2DWorld() {
    // Colliders may outlive this object, and their destructors call Unregister through _physics
    // when it is set.
    for (Collider2D* c : _colliders) c->_physics = nullptr;
}

void Physics2DWorld::Register(Collider2D& c) {
    // Registering again changes nothing, so the collider keeps its number and its place in the
    // order.
    if (c._physics == this) return;
    c._physics = this;
    c._registration = _nextRegistration++;
    c._inTree = false;
    _colliders.push_back(&c);  // registrations only grow, so the list stays sorted
    c._shapeDirty = true;      // it may have moved while it was not live
    QueueRebuild(c);
}

void Physics2DWorld::QueueRebuild(const Collider2D& c) {
    // The flag keeps a collider in the list at most once, however often it is edited between
    // queries.
    if (c._physics != this || c._queued) return;
    c._queued = true;
    // Rebuilding a cache is not a change of the collider; the const comes
    // from the const queries that refresh it.
    _queued.push_back(const_cast<Collider2D*>(&c));
}

void Physics2DWorld::Unregister(Collider2D& c) {
    if (c._physics != this) return;
    // The binary search relies on the list being sorted by _registration, so that number must not
    // change while the collider is listed.
    auto it =
        std::lower_bound(_colliders.begin(), _colliders.end(), c._registration,
                         [](const Collider2D* a, uint64_t reg) { return a->_registration < reg; });
    if (it != _colliders.end() && *it == &c) _colliders.erase(it);
    // The tree finds an entry by comparing box and pointer, so removal needs the box that was
    // inserted; _boxMin and _boxMax may already hold a newer shape.
    if (c._inTree) _index->tree.remove(Entry(MakeBox(c._treeMin, c._treeMax), &c));
    // Unregister also runs from the collider's destructor; a pointer left in the queue would be
    // followed by the next sync.
    if (c._queued) std::erase(_queued, &c);
    c._queued = false;
    c._inTree = false;
    c._physics = nullptr;
}

bool Physics2DWorld::IsRegistered(const Collider2D& c) const {
    return c._physics == this;
}

void Physics2DWorld::RefreshEntry(Collider2D& c) {
    bool want = c._hasShape;
    // A rebuild that ends with the same box leaves the tree alone, and a collider that lost its
    // shape is removed without being inserted again.
    if (c._inTree && (!want || c._treeMin != c._boxMin || c._treeMax != c._boxMax)) {
        _index->tree.remove(Entry(MakeBox(c._treeMin, c._treeMax), &c));
        c._inTree = false;
    }
    if (want && !c._inTree) {
        c._treeMin = c._boxMin;
        c._treeMax = c._boxMax;
        _index->tree.insert(Entry(MakeBox(c._treeMin, c._treeMax), &c));
        c._inTree = true;
    }
}

void Physics2DWorld::SyncTransforms() {
    // Walking every collider's transform chain is most of a query's cost, and
    // nothing can have moved while no node's transform changed: the tracker's
    // sixty sweeps in one physics step pay for one walk.
    uint64_t version = _world.transformVersion();
    // A collider registered since the last walk is not missed when the version is unchanged,
    // because Register marks it dirty and queues it.
    if (version != _syncedTransformVersion) {
        for (Collider2D* c : _colliders) c->SyncShape();
        _syncedTransformVersion = version;
    }
    // A rebuilt shape queues itself, so only queued colliders can need a new
    // tree entry.
    for (Collider2D* c : _queued) {
        // Shapes rebuilt by the walk above are no longer dirty and only need their entry
        // refreshed. _queued stays set until after the rebuild, so RebuildShape cannot append to
        // the list while it is being iterated.
        if (c->_shapeDirty) c->RebuildShape();
        RefreshEntry(*c);
        c->_queued = false;
    }
    _queued.clear();
}

void Physics2DWorld::SyncForQuery() {
    // In the manual mode below, an edited collider is rebuilt from its node's current transform,
    // so it can be ahead of unedited ones until the next full sync.
    if (autoSyncTransforms) return SyncTransforms();
    // Only the edited shapes; transforms wait for the next full sync.
    for (Collider2D* c : _queued) {
        if (c->_shapeDirty) c->RebuildShape();  // still marked queued: not queued again
        RefreshEntry(*c);
        c->_queued = false;
    }
    _queued.clear();
}

void Physics2DWorld::Candidates(Vector2 boxMin, Vector2 boxMax) {
    _candidates.clear();
    // Boxes that only touch also intersect, which lets a point query pass a box of zero size.
    _index->tree.query(bgi::intersects(MakeBox(boxMin, boxMax)),
                       boost::make_function_output_iterator(
                           [this](const Entry& e) { _candidates.push_back(e.second); }));
    // The tree returns entries in no useful order; sorting makes OverlapPoint pick the earliest
    // registered of several overlapping colliders.
    std::sort(_candidates.begin(), _candidates.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->_registration < b->_registration;
    });
}

Collider2D* Physics2DWorld::OverlapPoint(Vector2 point, int layerMask) {
    if (!Finite(point)) return nullptr;
    SyncForQuery();
    Candidates(point, point);
    for (Collider2D* c : _candidates)
        if (LayerMask::InMask(c->layer(), layerMask) && c->ShapeContains(point)) return c;
    return nullptr;
}

void Physics2DWorld::CastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                             int layerMask) {
    _hits.clear();
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius)) return;
    CastQuery2D q;
    q.origin = origin;
    q.radius = std::max(radius, 0.f);
    // NaN and negative distances become 0, and infinity becomes FLT_MAX.
    float len = std::isnan(distance) ? 0.f : std::clamp(distance, 0.f, FLT_MAX);
    float dirLen = glm::length(direction);
    if (dirLen > 0 && std::isfinite(dirLen)) {
        q.dir = direction / dirLen;
        q.askedDir = q.dir;
    } else {
        // A zero direction, or one whose length overflows, becomes a zero-length cast that finds
        // only what the start touches. The shape tests still need a unit vector, hence the
        // arbitrary x axis.
        q.dir = {1, 0};
        q.askedDir = {0, 0};
        len = 0;
    }
    q.distance = len;
    Vector2 end = origin + q.dir * len;
    // The box holds the circle at both ends: from (0,0) along (0,1) for 3 with radius 0.5 it runs
    // from (-0.5,-0.5) to (0.5,3.5).
    q.boxMin = glm::min(origin, end) - Vector2(q.radius);
    q.boxMax = glm::max(origin, end) + Vector2(q.radius);

    SyncForQuery();
    Candidates(q.boxMin, q.boxMax);
    CastContact2D contact;
    for (Collider2D* c : _candidates) {
        if (!LayerMask::InMask(c->layer(), layerMask)) continue;
        if (!c->Cast(q, contact)) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = contact.point;
        h.normal = contact.normal;
        h.distance = contact.distance;
        h.centroid = origin + q.dir * contact.distance;
        // A contact at 2 on a cast of length 8 gives 0.25; a zero-length cast gives 0 instead of
        // dividing by zero.
        h.fraction = len > 0 ? contact.distance / len : 0.f;
        _hits.push_back(h);
    }
    // Equal distances, common when several shapes touch the start, fall back to registration order
    // so that results are repeatable.
    std::sort(_hits.begin(), _hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->_registration < b.collider->_registration;
    });
}

int Physics2DWorld::CopyHits(std::span<RaycastHit2D> results) const {
    // When the span is too small the farthest hits are dropped, and the return value counts the
    // hits written, not those found.
    size_t n = std::min(results.size(), _hits.size());
    std::copy_n(_hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

RaycastHit2D Physics2DWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                     int layerMask) {
    CastAll(origin, 0.f, direction, distance, layerMask);
    return _hits.empty() ? RaycastHit2D{} : _hits.front();
}

int Physics2DWorld::RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance,
                                    int layerMask, std::span<RaycastHit2D> results) {
    CastAll(origin, 0.f, direction, distance, layerMask);
    return CopyHits(results);
}

RaycastHit2D Physics2DWorld::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                        float distance, int layerMask) {
    CastAll(origin, radius, direction, distance, layerMask);
    return _hits.empty() ? RaycastHit2D{} : _hits.front();
}

int Physics2DWorld::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                       float distance, int layerMask,
                                       std::span<RaycastHit2D> results) {
    CastAll(origin, radius, direction, distance, layerMask);
    return CopyHits(results);
}

}  // namespace tanglo
