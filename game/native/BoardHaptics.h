// The haptics of the board's moments: a light impact when a socket lights
// up under the knob, a medium one when a rope is pinned, a selection tick
// when a wall pin is satisfied.
#pragma once

namespace tanglo {

class World;

class BoardHaptics {
public:
    // Makes the board hooks of the world vibrate through TapticManager.
    static void Attach(World& world);
};

}  // namespace tanglo
