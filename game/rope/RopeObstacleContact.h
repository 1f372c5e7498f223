// What a rope meets on the Obstacle layer, as its contact tracker sees it:
// a piece told when a rope begins or ceases to cross it. The board's
// obstacles are these pieces.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class RopeObstacleContact : public Component {
public:
    virtual void SetIntersection(bool intersecting) = 0;
};

}  // namespace tanglo
