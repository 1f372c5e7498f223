// What a control is told about the finger that presses or drags it, in
// screen pixels (origin bottom-left).
#pragma once

#include "platform/core/Math.h"

namespace tanglo {

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.f};
    // Where the finger went down.
    Vector2 pressPosition{0.f};
    // Movement since the previous event of this press.
    Vector2 delta{0.f};
    bool dragging = false;
};

}  // namespace tanglo
