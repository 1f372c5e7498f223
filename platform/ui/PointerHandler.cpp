/*
 * Takes input only while active, enabled and allowed by canvas groups.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/ui/CanvasGroup.h"

namespace tanglo {

bool PointerHandler::AcceptsInput() const {
    return isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(node());
}

}  // namespace tanglo
