// A button: tells its listeners when it is clicked (pressed and released on
// it) while interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace tanglo
