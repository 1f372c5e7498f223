// Shared part of the pressable controls (button, toggle, slider): the
// interactable switch, the graphic that shows the state, and the state the
// renderer tints it by.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace tanglo {

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public PointerHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Interactable, live and not in a non-interactable canvas group.
    bool IsInteractable() const;
    bool AcceptsInput() const override { return IsInteractable(); }

    // The graphic drawn in the control's state; the node's own by default.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }

    bool isPressed() const { return _pressed; }
    SelectionState state() const;
    // Multiplier for the target graphic's colour in the current state.
    Color TintColor() const;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
};

}  // namespace tanglo
