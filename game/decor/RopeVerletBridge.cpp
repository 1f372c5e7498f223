// The chain's nodes are children of the bridge placed where each point
// started and never moved again; only the line shows the rope.
#include "game/decor/RopeVerletBridge.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace tanglo {

void RopeVerletBridge::Awake() {
    Node* start = StartPoint.Get();
    if (!start) {
        Debug::LogError("RopeVerletBridge on " + node().Path() + ": no StartPoint; no chain made");
        return;
    }
    Vector3 at = start->position();
    ropeSegments.clear();
    _points.clear();
    for (int i = 0; i < segmentLength; ++i) {
        Node& n = world().CreateNode("Segment #" + std::to_string(i), &node());
        Vector2 p(at.x, at.y - static_cast<float>(i) * ropeSegLen);
        n.SetPosition({p.x, p.y, at.z});
        ropeSegments.emplace_back(p);
        _points[{p.x, p.y}] = &n;
    }
    // Without a line on this node the rope is still simulated, but DrawRope returns early.
    _lineRenderer = GetComponent<LineRenderer>();
}

void RopeVerletBridge::FixedUpdate() {
    Simulate();
}

void RopeVerletBridge::Update() {
    DrawRope();
}

void RopeVerletBridge::Simulate() {
    if (ropeSegments.empty()) return;
    const float dt = Time::fixedDeltaTime();
    const Vector2 gravity(0, -2);
    // Point 0 is skipped because ApplyConstraint pins it to the anchor.
    for (size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        // This is the last step's displacement, not a rate per second, so it is not multiplied by
        // dt. It includes the constraint corrections, which move posNow after posOld was saved.
        Vector2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow += velocity + gravity * dt;
    }
    // Correcting one link disturbs the link before it, so the passes are repeated to bring them
    // all near their length.
    for (int k = 0; k < ConstraintPasses; ++k) ApplyConstraint();
}

void RopeVerletBridge::ApplyConstraint() {
    if (ropeSegments.empty()) return;
    if (Node* start = StartPoint.Get()) ropeSegments[0].posNow = XY(start->position());
    for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        Vector2 d = a.posNow - b.posNow;
        float dist = std::sqrt(d.x * d.x + d.y * d.y);
        float error = std::abs(dist - ropeSegLen);
        Vector2 dir(0.f);
        // Two points at the same place leave dir zero, which avoids dividing by zero.
        if (dist > ropeSegLen && dist > 0)
            dir = d / dist;
        else if (dist < ropeSegLen && dist > 0)
            dir = -d / dist;
        Vector2 change = dir * error;
        // The pinned point must not move, so its neighbour takes the whole correction. Further
        // down it is halved: a link 0.35 long is 0.1 too long, and each end moves 0.05.
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * ErrorSolveRate;
            b.posNow += change * ErrorSolveRate;
        }
    }
}

void RopeVerletBridge::DrawRope() {
    LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    // Set again on each draw, so a width given to the line elsewhere does not last.
    line->startWidth = lineWidth;
    line->endWidth = lineWidth;
    std::vector<Vector3> points;
    points.reserve(ropeSegments.size());
    for (const RopeSegment& s : ropeSegments) points.push_back({s.posNow.x, s.posNow.y, 0});
    line->SetPositions(std::move(points));
}

}  // namespace tanglo
