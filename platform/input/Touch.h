// One finger on the screen in one frame. Positions are screen pixels with
// the origin at the bottom-left, like the rest of the engine's screen space.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/TouchPhase.h"

namespace tanglo {

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    // Movement since the previous frame; zero in the frame it began.
    Vector2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

}  // namespace tanglo
