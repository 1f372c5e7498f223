// The visible body of a rope's knob, a child of the knob's node: it keeps
// its skin's angle and stands a little toward the camera however the rope
// turns and moves the knob, so the knob always reads the same from above.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class KnobLook : public Component {
public:
    // Euler angles in degrees of the body's world rotation (a skin's Angle).
    Vector3 Angle{0.f};
    // How far the body stands in front of the knob's node, toward the
    // camera (world -z): enough to clear the tops of holes and sockets.
    float Lift = 0.f;

    // Takes a new angle and applies it at once.
    void SetAngle(Vector3 angle);
    // Places the body over the knob's node at its angle.
    void Apply();

protected:
    void Start() override { Apply(); }
    // After every rope step of the frame has moved and turned the knob.
    void LateUpdate() override { Apply(); }
};

}  // namespace tanglo
