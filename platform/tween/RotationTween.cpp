/*
 * Startup stores the starting rotation and what the mode needs, and Apply computes each rotation
 * afresh from that start, so frames do not accumulate error. Read and Write go through the same
 * choice of local or world space.
 */
#include "platform/tween/RotationTween.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

namespace {
// q raised to a real power: the same axis, the angle scaled.
Quaternion Power(const Quaternion& q, float f) {
    // Rounding can push w just past 1, where acos would return NaN.
    float w = std::clamp(q.w, -1.f, 1.f);
    float half = std::acos(w);
    float s = std::sin(half);
    // With almost no turn the axis cannot be found by division, so the result is no rotation.
    if (std::fabs(s) < 1e-7f) return Quaternion(1, 0, 0, 0);
    Vector3 axis(q.x / s, q.y / s, q.z / s);
    return glm::angleAxis(2.f * half * f, axis);
}
}  // namespace

RotationTween::RotationTween(Node& node, const Vector3& eulerDegrees, float duration,
                             RotateMode mode, bool local, Ease ease)
    : Tween(duration, ease), _node(&node), _input(eulerDegrees), _mode(mode), _local(local) {
    SetTarget(&node);
}

Quaternion RotationTween::Read() const {
    // Must match the test in Write, or a start read in one space would be written back in the
    // other.
    bool local = _mode == RotateMode::LocalAxisAdd || (_local && _mode != RotateMode::WorldAxisAdd);
    return local ? _node->localRotation() : _node->rotation();
}

void RotationTween::Write(const Quaternion& q) {
    bool local = _mode == RotateMode::LocalAxisAdd || (_local && _mode != RotateMode::WorldAxisAdd);
    if (local)
        _node->SetLocalRotation(q);
    else
        _node->SetRotation(q);
}

void RotationTween::Startup() {
    if (!_node) return;
    _startRotation = Read();
    _startEuler = EulerAngles(_startRotation);
    switch (_mode) {
        case RotateMode::Fast: {
            Vector3 end = relative() ? _startEuler + _input : _input;
            _diff = glm::inverse(_startRotation) * QuaternionEuler(end);
            // q and -q are the same orientation, but a negative w means more than half a turn: w
            // -0.5 is 240 degrees, negated it is 120 the other way.
            if (_diff.w < 0) _diff = -_diff;
            break;
        }
        case RotateMode::FastBeyond360:
            _endEuler = relative() ? _startEuler + _input : _input;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            break;
    }
}

void RotationTween::Apply(int loopIndex, float p) {
    if (!_node) return;
    float f = Eased(p);
    // Whole loops add up: halfway through loop index 2, f is 2.5, so a 90 degree turn stands at
    // 225.
    if (incremental()) f += static_cast<float>(loopIndex);
    switch (_mode) {
        case RotateMode::Fast:
            Write(_startRotation * Power(_diff, f));
            break;
        case RotateMode::FastBeyond360:
            Write(QuaternionEuler(_startEuler + (_endEuler - _startEuler) * f));
            break;
        case RotateMode::WorldAxisAdd:
            // Multiplying on the left turns about the world axes, on the right about the node's
            // own. Scaling the angles before conversion keeps full turns.
            Write(QuaternionEuler(_input * f) * _startRotation);
            break;
        case RotateMode::LocalAxisAdd:
            Write(_startRotation * QuaternionEuler(_input * f));
            break;
    }
}

}  // namespace tanglo
