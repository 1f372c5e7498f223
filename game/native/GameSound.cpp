/*
 * Gives each sound the name GameSoundBank files its clip under, so changing a string here changes
 * that key.
 */
#include "game/native/GameSound.h"

namespace tanglo {

const char* GameSoundName(GameSound sound) {
    switch (sound) {
        case GameSound::PickUp:
            return "pickUp";
        case GameSound::Wrap:
            return "wrap";
        case GameSound::Unwind:
            return "unwind";
        case GameSound::Red:
            return "red";
        case GameSound::Snap:
            return "snap";
        case GameSound::Pin:
            return "pin";
        case GameSound::Win:
            return "win";
        case GameSound::Tap:
            return "tap";
        case GameSound::Gem:
            return "gem";
    }
    // Reached only by a value outside the enum, such as a bad cast from int.
    return "unknown";
}

}  // namespace tanglo
