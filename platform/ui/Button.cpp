/*
 * Passes a pointer click on to onClick's listeners while IsInteractable() holds.
 */
#include "platform/ui/Button.h"

namespace tanglo {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace tanglo
