// The swing starts from one side each time the anchor shows again, so the
// chain gets a fresh push rather than hanging still.
#include "game/decor/AnchorSwing.h"

#include "platform/core/Node.h"
#include "platform/tween/Tweens.h"

namespace tanglo {

void AnchorSwing::Awake() {
    _home = node().localPosition();
}

void AnchorSwing::OnEnable() {
    node().SetLocalPosition(_home - Vector3(Amplitude, 0, 0));
    _swing = Tweens::LocalMove(node(), _home + Vector3(Amplitude, 0, 0), HalfPeriod)
                 .SetEase(Ease::InOutQuad)
                 .SetLoops(-1, LoopType::Yoyo);
}

void AnchorSwing::OnDisable() {
    _swing.Kill();
}

}  // namespace tanglo
