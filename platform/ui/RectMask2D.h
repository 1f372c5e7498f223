// Clips everything below its node to its rectangle, for drawing and for
// touches: a scroll view's pages outside the viewport neither show nor
// catch the finger.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class RectMask2D : public Component {
public:
    // Whether the screen point lies inside every enabled mask on the node
    // and above it.
    static bool PassesMasks(const Node& node, const Vector2& screen);
    // The screen area the node is drawn within (the overlap of its masks'
    // screen rects), or none when no mask applies: the renderer's scissor.
    static std::optional<Rect> ScreenClip(const Node& node);
};

}  // namespace tanglo
