// The sounds of the board's moments and of the UI's controls: a knob taken,
// a corner wrapped or let go, a rope turning red, a rope pinned in its
// socket, a wall pin satisfied, and a tap for every button and switch.
#pragma once

namespace tanglo {

class World;

class BoardSounds {
public:
    // Makes the board hooks and the UI's clicks of the world play sounds.
    static void Attach(World& world);
};

}  // namespace tanglo
