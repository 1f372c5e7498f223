// Who hears which rope the finger holds: a rope reports itself when its knob
// is picked up and none when the touch ends. The drag controller, which
// judges the release against the board's sockets, is the one listener.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class Rope3D;

class RopeDragListener : public Component {
public:
    virtual void SetPulledRope(Rope3D* rope) = 0;
};

}  // namespace tanglo
