/*
 * Gives each graphic a RectTransform and works out its drawn colour, reading the group alphas on
 * each call so that visibility follows a fading parent.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

void Graphic::Awake() {
    RectTransform::Ensure(node());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(node());
}

Color Graphic::DrawColor() const {
    Color c = _color;
    c.a *= CanvasGroup::EffectiveAlpha(node());
    return c;
}

bool Graphic::IsVisible() const {
    return isActiveAndEnabled() && DrawColor().a > 0.f;
}

}  // namespace tanglo
