// Base of the components that react to the finger. The event system calls
// the nearest enabled one above the touched graphic, even a non-interactable
// one, so a disabled button still covers what lies beneath it.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace tanglo {

class PointerHandler : public Component {
public:
    // Takes presses (down, up, click).
    virtual bool HandlesPress() const { return false; }
    // Takes drags (movement past the drag threshold).
    virtual bool HandlesDrag() const { return false; }
    // Starts dragging as soon as it is pressed (sliders follow the finger
    // from the first touch).
    virtual bool DragsWithoutThreshold() const { return false; }
    // Live and not switched off by a canvas group.
    virtual bool AcceptsInput() const;

    // Called by the event system.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on this same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace tanglo
