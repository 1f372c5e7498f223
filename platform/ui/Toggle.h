// An on/off switch: a click flips it, and every change of its value, from a
// click or from code, is told to the listeners (unless set without notice).
// The check graphic is drawn only while on.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shown while on (enabled), hidden while off.
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData&) override;

private:
    void ShowState();

    bool _isOn = false;
    Ref<Graphic> _graphic;
};

}  // namespace tanglo
