// The game's sound effects as the rooms above ask for them: play one by
// kind, honouring the player's "Sound" switch and the background, through
// the world's SoundService (which records each one with the SDK events and
// hands it to the device, when there is one).
#pragma once

#include "game/native/GameSound.h"

namespace tanglo {

class World;

class SoundManager {
public:
    // Makes the game's sounds (once per world) and lets the board and the
    // UI's controls make them.
    static void Install(World& world);

    static void Play(GameSound sound);
    // The player's switch; off stops every sound at once. Off until the
    // settings read it.
    static void SetEnabled(bool on);
    static bool Enabled();
};

}  // namespace tanglo
