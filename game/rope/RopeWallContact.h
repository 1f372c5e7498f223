// What a rope meets on the Wall layer, as the rope and its contact tracker
// see it: a piece of some colour, told when a rope's path begins or ceases
// to touch it. The board's wall pins are these pieces.
#pragma once

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"

namespace tanglo {

class Rope3D;

class RopeWallContact : public Component {
public:
    // Touching a piece of another colour makes a rope intersecting.
    virtual tanglo::RopeColor ContactColor() const = 0;
    virtual void OnRopeTouched(Rope3D* rope) = 0;
    virtual void OnRopeDetached(Rope3D* rope) = 0;
};

}  // namespace tanglo
