/*
 * Passes presses on to listeners while the area accepts input.
 */
#include "platform/ui/PointerDownArea.h"

namespace tanglo {

void PointerDownArea::OnPointerDown(const PointerEventData& e) {
    if (AcceptsInput()) onPointerDown.Invoke(e);
}

}  // namespace tanglo
