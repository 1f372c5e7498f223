/*
 * Builds two helper tweens on a private float, which the lambdas share so that it lives as long as
 * they do.
 */
#include "platform/tween/TweenExtensions.h"

#include <memory>

#include "platform/tween/Tweens.h"

namespace tanglo {

TweenHandle TweenExtensions::Wait(float delaySec) {
    auto value = std::make_shared<float>(0.f);
    return Tweens::Value(0.f, 1.f, delaySec, [value](float v) { *value = v; });
}

TweenHandle TweenExtensions::TweenVisible(SpriteRenderer& spriteRenderer, bool isVisible) {
    Ref<SpriteRenderer> renderer(&spriteRenderer);
    auto value = std::make_shared<float>(0.f);
    return Tweens::To(
        spriteRenderer, [value] { return *value; },
        [value, renderer, isVisible](float v) {
            *value = v;
            // The flag does not depend on v, so playing the tween backwards does not undo the
            // switch.
            if (renderer) renderer->SetEnabled(isVisible);
        },
        1.f, 0.f);
}

}  // namespace tanglo
