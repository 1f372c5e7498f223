/*
 * Works out whether a control can be used, and how it looks, from its own flags, its enabled state
 * and its canvas groups, afresh at each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace tanglo {

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    if (!v) _pressed = false;
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(node());
}

Graphic* Selectable::targetGraphic() const {
    if (_targetGraphic) return _targetGraphic.Get();
    return GetComponent<Graphic>();
}

SelectionState Selectable::state() const {
    // Disabled wins over a held press, so a canvas group that turns non-interactable mid-press
    // greys the control at once although _pressed stays set.
    if (!IsInteractable()) return SelectionState::Disabled;
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::TintColor() const {
    switch (state()) {
        case SelectionState::Pressed:
            return {0.78f, 0.78f, 0.78f, 1.f};
        case SelectionState::Disabled:
            return {0.78f, 0.78f, 0.78f, 0.5f};
        case SelectionState::Normal:
            break;
    }
    return Color::White();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

// No interactable check here: a control disabled during the press must still let go.
void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

}  // namespace tanglo
