// A rope's collision tracker: mirrors the rope into an edge collider so
// other ropes can hit it, sweeps a small circle along every segment in the
// physics step, and reports contacts that begin or end.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace tanglo {

class EdgeCollider2D;
class Rope3D;
struct RaycastHit2D;

class Rope3DColliders : public Component {
public:
    static constexpr float SweepRadius = 0.1f;
    static constexpr float SweepShortening = 0.01f;
    static constexpr int HitBufferSize = 32;

    Rope3DColliders();
    ~Rope3DColliders() override;

    int UpdatePeriod = 2;
    Ref<Rope3D> Rope;

    // The rope's own point list; the same object every time.
    void SetPoints(const std::vector<Vector3>* points) { _tempPoints = points; }

    void CheckDiff(const std::vector<Node*>& current);
    void TriggerEnter(Node* other);
    void TriggerExit(Node* other);

    // For tests and the sim.
    const std::optional<std::vector<Vector2>>& SetPointsCache() const { return _setPoints; }
    int RebuildCount() const { return _rebuilds; }
    bool IsTriggered(Node* n) const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // Enter and exit tell the same parties in the same order.
    void Report(Node* other, bool began);

    Ref<EdgeCollider2D> _col;
    std::optional<std::vector<Vector2>> _setPoints;
    const std::vector<Vector3>* _tempPoints = nullptr;
    int _updatePeriod = 0;
    int _ropeLayer = 0, _wallLayer = 0, _obstacleLayer = 0;
    int _combinedLayer = 0;
    std::vector<RaycastHit2D> _hits;
    // Every object ever hit, in first-hit order: true while currently hit.
    std::vector<std::pair<Ref<Node>, bool>> _triggers;
    // Keyed by instance id: a freed node's address may be reused by a new one.
    std::unordered_map<uint64_t, size_t> _triggerIndex;
    // Scratch for one sweep's objects, kept to avoid allocating per rebuild.
    std::vector<Node*> _current;
    int _rebuilds = 0;
};

}  // namespace tanglo
