// Draws a named sprite on its node's plane, tinted by a colour. Hiding it
// is the component's own enabled flag; the renderer skips disabled ones.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class SpriteRenderer : public Component {
public:
    // Name of the sprite asset; empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    // The shape's first parameter, in units of a 100-unit sprite (a ring's
    // thickness, a star's points); 0 keeps the shape's own default.
    float shapeParam = 0;

    // Whether the renderer should draw it this frame.
    bool IsVisible() const;
};

}  // namespace tanglo
