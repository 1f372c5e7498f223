// A hanging rope simulated as a chain of points by verlet integration:
// it hangs from StartPoint, falls under Gravity and keeps its links at a
// fixed length by repeated relaxation, moving one empty node per point.
// Pure decoration: nothing in the game refers to it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace tanglo {

class LineRenderer;

class RopeVerlet : public Component {
public:
    struct RopeSegment {
        Vector2 posNow{0.f};
        Vector2 posOld{0.f};
        explicit RopeSegment(Vector2 pos) : posNow(pos), posOld(pos) {}
    };

    static constexpr int ConstraintPasses = 50;

    Vector2 Gravity{0, -2};
    float ErrorSolveRate = 0.5f;  // 0.1 .. 0.9
    float Dampening = 0.5f;       // 0 .. 0.9
    Ref<Node> StartPoint;

    static constexpr float ropeSegLen = 0.125f;
    static constexpr int segmentLength = 70;

    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }
    // The chain's nodes ("Segment #0" …), parentless; empty before the
    // component was first activated.
    const std::vector<Ref<Node>>& Points() const { return _points; }

    void Simulate();
    void ApplyConstraint();
    void DrawRope();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<LineRenderer> _lineRenderer;
    std::vector<RopeSegment> ropeSegments;
    std::vector<Ref<Node>> _points;
};

}  // namespace tanglo
