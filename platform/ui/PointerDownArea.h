// An area that acts the moment the finger goes down on it (tap to start),
// not when it lifts. Needs a graphic on or below its node to be touched; a
// transparent image is the usual one.
#pragma once

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class PointerDownArea : public PointerHandler {
public:
    UIEvent<const PointerEventData&> onPointerDown;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
};

}  // namespace tanglo
