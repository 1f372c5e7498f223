// Hangs a tag on the free end of a verlet line, tilted along its last
// link, so the tag swings with the rope.
#pragma once

#include "game/decor/RopeVerletBridge.h"
#include "platform/core/Component.h"

namespace tanglo {

class ChainTag : public Component {
public:
    Ref<RopeVerletBridge> Chain;
    float Drop = 0.2f;  // how far below the chain's end the tag's centre hangs

protected:
    void LateUpdate() override;
};

}  // namespace tanglo
