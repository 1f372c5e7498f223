// The knob's node carries the rope's own turn, which follows where the
// rope's end lies; only the body shown to the player is held still.
#include "game/rope/KnobLook.h"

namespace tanglo {

void KnobLook::SetAngle(Vector3 angle) {
    Angle = angle;
    Apply();
}

void KnobLook::Apply() {
    Node& body = node();
    Vector3 at = body.parent() ? body.parent()->position() : body.position();
    body.SetPosition(at + Vector3(0.f, 0.f, -Lift));
    body.SetRotation(QuaternionEuler(Angle));
}

}  // namespace tanglo
