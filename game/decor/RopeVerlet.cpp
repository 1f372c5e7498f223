// Gravity is multiplied by the step once, not squared, as the rope was
// first tuned: the chain falls faster than a real one and settles quickly.
// The chain's nodes have no parent, so they go with the component.
#include "game/decor/RopeVerlet.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace tanglo {

namespace {

// One link's correction, shared by both verlet ropes.
Vector2 LinkChange(Vector2 a, Vector2 b, float length) {
    Vector2 d = a - b;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    float error = std::abs(dist - length);
    Vector2 dir(0.f);
    if (dist > length && dist > 0)
        dir = d / dist;  // from B toward A
    else if (dist < length && dist > 0)
        dir = -d / dist;  // from A toward B
    return dir * error;
}

}  // namespace

void RopeVerlet::Awake() {
    Node* start = StartPoint.Get();
    if (!start) {
        Debug::LogError("RopeVerlet on " + node().Path() + ": no StartPoint; no chain made");
        return;
    }
    Vector3 at = start->position();
    ropeSegments.clear();
    _points.clear();
    for (int i = 0; i < segmentLength; ++i) {
        Node& n = world().CreateNode("Segment #" + std::to_string(i));
        ropeSegments.emplace_back(Vector2(at.x, at.y - static_cast<float>(i) * ropeSegLen));
        _points.push_back(&n);
    }
    _lineRenderer = GetComponent<LineRenderer>();
}

void RopeVerlet::FixedUpdate() {
    Simulate();
}

void RopeVerlet::Update() {
    DrawRope();
}

void RopeVerlet::OnDestroy() {
    for (const Ref<Node>& n : _points)
        if (n) world().Destroy(n.Get());
    _points.clear();
}

void RopeVerlet::Simulate() {
    if (ropeSegments.empty()) return;
    const float dt = Time::fixedDeltaTime();
    const float keep = 1.f - Dampening;
    for (size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        Vector2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow += velocity * keep + Gravity * dt;
    }
    for (int k = 0; k < ConstraintPasses; ++k) ApplyConstraint();
}

void RopeVerlet::ApplyConstraint() {
    if (ropeSegments.empty()) return;
    if (Node* start = StartPoint.Get()) ropeSegments[0].posNow = XY(start->position());
    for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        Vector2 change = LinkChange(a.posNow, b.posNow, ropeSegLen);
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * ErrorSolveRate;
            b.posNow += change * ErrorSolveRate;
        }
    }
}

void RopeVerlet::DrawRope() {
    for (size_t i = 0; i < _points.size() && i < ropeSegments.size(); ++i)
        if (Node* n = _points[i].Get())
            n->SetPosition({ropeSegments[i].posNow.x, ropeSegments[i].posNow.y, 0});
}

}  // namespace tanglo
