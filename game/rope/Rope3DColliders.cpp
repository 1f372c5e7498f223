// The rope's collision tracker: every few physics steps it mirrors the rope
// into its edge collider and sweeps the path, then turns the difference to
// the previous sweep into contact begin/end reports.
#include "game/rope/Rope3DColliders.h"

#include <algorithm>

#include "game/rope/BoardHooks.h"
#include "game/rope/GameConstants.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopeObstacleContact.h"
#include "game/rope/RopeWallContact.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace tanglo {

namespace {

// The level re-judges the rope against the pins of its colour; a rope on a
// board without a running game has no level to ask.
void RecheckPins(Rope3D& rope) {
    BoardHooks* hooks = FindBoardHooks(rope.world());
    if (hooks && hooks->RecheckPins) hooks->RecheckPins(rope);
}

bool Contains(const std::vector<Node*>& v, const Node* n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

}  // namespace

Rope3DColliders::Rope3DColliders() = default;
Rope3DColliders::~Rope3DColliders() = default;

void Rope3DColliders::Awake() {
    _col = GetComponent<EdgeCollider2D>();
    _ropeLayer = LayerMask::NameToLayer(GameConstants::RopeLayer);
    _wallLayer = LayerMask::NameToLayer(GameConstants::WallLayer);
    _obstacleLayer = LayerMask::NameToLayer(GameConstants::ObstacleLayer);
    _combinedLayer = LayerMask::GetMask(GameConstants::RopeLayer, GameConstants::WallLayer,
                                        GameConstants::ObstacleLayer);
    _hits.assign(HitBufferSize, RaycastHit2D{});
}

void Rope3DColliders::FixedUpdate() {
    if (_updatePeriod >= 1) {
        --_updatePeriod;
        return;
    }
    if (!_tempPoints) return;
    const std::vector<Vector3>& points = *_tempPoints;
    if (points.empty()) return;
    // Only the count and the end are compared: the rope changes at its tail.
    if (_setPoints && _setPoints->size() == points.size() &&
        SqrMagnitude(XY(points.back()) - _setPoints->back()) < kSamePointSqr)
        return;

    _updatePeriod = UpdatePeriod;
    ++_rebuilds;

    std::vector<Vector2> set;
    set.reserve(points.size());
    for (const Vector3& p : points) set.push_back(XY(p));
    _setPoints = std::move(set);
    const std::vector<Vector2>& sp = *_setPoints;
    // The tracker's node stands at x = y = 0 unturned, so the rope's world
    // x, y serve as the collider's local points.
    if (EdgeCollider2D* col = _col.Get()) col->SetPoints(sp);

    _current.clear();
    for (size_t i = 1; i < sp.size(); ++i) {
        Vector2 a = sp[i];
        Vector2 b = sp[i - 1];
        Vector2 dir = b - a;
        // From the segment's end back toward its start, stopping just short
        // of the start so a segment does not report what the next one hits.
        int count = Physics2D::CircleCastNonAlloc(
            a, SweepRadius, dir, Magnitude(dir) - SweepShortening, _combinedLayer, _hits);
        for (int h = 0; h < count; ++h) {
            Node* n = _hits[h].node();
            if (n && !Contains(_current, n)) _current.push_back(n);
        }
    }
    CheckDiff(_current);
}

void Rope3DColliders::CheckDiff(const std::vector<Node*>& current) {
    std::vector<size_t> exited;
    // The reports reach other ropes, pins and the level, never this table,
    // so the entries stay where they are while they run.
    for (size_t i = 0; i < _triggers.size(); ++i) {
        Node* obj = _triggers[i].first.Get();
        bool wasHit = _triggers[i].second;
        bool hitNow = obj && Contains(current, obj);
        if (hitNow && !wasHit) {
            TriggerEnter(obj);
        } else if (!hitNow && wasHit) {
            exited.push_back(i);
            TriggerExit(obj);
        }
    }
    for (Node* obj : current) {
        auto it = _triggerIndex.find(obj->InstanceId());
        if (it != _triggerIndex.end()) {
            _triggers[it->second].second = true;
        } else {
            _triggerIndex.emplace(obj->InstanceId(), _triggers.size());
            _triggers.emplace_back(Ref<Node>(obj), true);
            TriggerEnter(obj);
        }
    }
    for (size_t i : exited) _triggers[i].second = false;
}

void Rope3DColliders::TriggerEnter(Node* other) {
    Report(other, true);
}

void Rope3DColliders::TriggerExit(Node* other) {
    Report(other, false);
}

void Rope3DColliders::Report(Node* other, bool began) {
    Rope3D* rope = Rope.Get();
    // A contact whose object has been destroyed since has nobody left to tell.
    if (!other || !rope) return;
    int layer = other->layer();
    if (layer == _ropeLayer) {
        auto* tracker = other->GetComponent<Rope3DColliders>();
        Rope3D* r = tracker ? tracker->Rope.Get() : nullptr;
        if (!r || r == rope) return;
        // Only the moving rope sweeps, so it tells the other one too.
        auto tell = began ? &Rope3D::OnIntersectWithRope : &Rope3D::OnDetachedWithRope;
        (rope->*tell)(r);
        (r->*tell)(rope);
    } else if (layer == _wallLayer) {
        auto* w = other->GetComponentInParent<RopeWallContact>();
        if (!w) return;
        (w->*(began ? &RopeWallContact::OnRopeTouched : &RopeWallContact::OnRopeDetached))(rope);
        (rope->*(began ? &Rope3D::OnIntersectWithWall : &Rope3D::OnDetachedWithWall))(w);
        RecheckPins(*rope);
    } else if (layer == _obstacleLayer) {
        if (auto* o = other->GetComponentInParent<RopeObstacleContact>()) o->SetIntersection(began);
        if (began)
            rope->OnIntersectWithObstacle();
        else
            rope->OnDetachWithObstacle();
    }
}

bool Rope3DColliders::IsTriggered(Node* n) const {
    if (!n) return false;
    auto it = _triggerIndex.find(n->InstanceId());
    return it != _triggerIndex.end() && _triggers[it->second].second;
}

}  // namespace tanglo
