// Swings a rope's anchor from side to side on a tween while it is enabled,
// so the verlet chain hanging from it keeps swaying.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace tanglo {

class AnchorSwing : public Component {
public:
    float Amplitude = 0.6f;   // world units either side of where it stands
    float HalfPeriod = 1.4f;  // seconds from one side to the other

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _home{0.f};
    TweenHandle _swing;
};

}  // namespace tanglo
