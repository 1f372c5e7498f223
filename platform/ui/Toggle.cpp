/*
 * Flips a stored value on click and switches its graphic to match before listeners run, so a
 * listener calling SetIsOn with that same value stops at once.
 */
#include "platform/ui/Toggle.h"

namespace tanglo {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    ShowState();
}

void Toggle::ShowState() {
    if (auto* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace tanglo
