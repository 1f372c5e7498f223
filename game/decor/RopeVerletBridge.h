// A hanging rope drawn as a line: the same verlet chain as RopeVerlet,
// with its own fixed numbers (longer links, no dampening), drawn through
// the line renderer on its node. Pure decoration.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace tanglo {

class LineRenderer;

class RopeVerletBridge : public Component {
public:
    struct RopeSegment {
        Vector2 posNow{0.f};
        Vector2 posOld{0.f};
        explicit RopeSegment(Vector2 pos) : posNow(pos), posOld(pos) {}
    };

    static constexpr int ConstraintPasses = 50;
    static constexpr float ErrorSolveRate = 0.5f;
    static constexpr float Dampening = 0.f;

    Ref<Node> StartPoint;
    Ref<Node> EndPoint;  // authored, not used

    static constexpr float ropeSegLen = 0.25f;
    static constexpr int segmentLength = 35;
    static constexpr float lineWidth = 0.05f;

    const std::vector<RopeSegment>& Segments() const { return ropeSegments; }
    size_t PointNodeCount() const { return _points.size(); }

    void Simulate();
    void ApplyConstraint();
    void DrawRope();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    Ref<LineRenderer> _lineRenderer;
    std::vector<RopeSegment> ropeSegments;
    // Keyed by the point's place when the chain was made.
    std::map<std::pair<float, float>, Ref<Node>> _points;
};

}  // namespace tanglo
