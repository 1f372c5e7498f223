// Turns a node towards Euler angles, in one of four ways: the shortest way
// (quaternions), through the Euler values themselves so 720 degrees turns
// twice, or by adding the angles about the world or the local axes.
#pragma once

#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace tanglo {

enum class RotateMode {
    Fast,           // shortest way to the target orientation
    FastBeyond360,  // interpolates the Euler values from the current ones
    WorldAxisAdd,   // adds the angles about the world axes, turns beyond 360 kept
    LocalAxisAdd,   // adds the angles about the node's own axes
};

class RotationTween : public Tween {
public:
    // `local` picks the local or the world rotation for Fast and
    // FastBeyond360; the add modes name their space themselves.
    RotationTween(Node& node, const Vector3& eulerDegrees, float duration, RotateMode mode,
                  bool local, Ease ease);

protected:
    void Startup() override;
    void Apply(int loopIndex, float p) override;

private:
    Quaternion Read() const;
    void Write(const Quaternion& q);

    Ref<Node> _node;
    Vector3 _input;
    RotateMode _mode;
    bool _local;
    Quaternion _startRotation{1, 0, 0, 0};
    Quaternion _diff{1, 0, 0, 0};  // Fast: start -> end, taken the short way
    Vector3 _startEuler{0.f};
    Vector3 _endEuler{0.f};
};

}  // namespace tanglo
