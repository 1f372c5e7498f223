// The sounds the game makes, and the names they are played and recorded
// under ("wrap" in {"sdk":"audio","type":"play","sound":"wrap"}).
#pragma once

#include <array>

namespace tanglo {

enum class GameSound : int {
    PickUp = 0,  // a knob taken by the finger
    Wrap = 1,    // a rope caught on another corner
    Unwind = 2,  // a corner let go
    Red = 3,     // a rope starts to cross something
    Snap = 4,    // a rope pinned in its socket
    Pin = 5,     // a wall pin touched by its own colour only
    Win = 6,     // the level is won
    Tap = 7,     // a button or switch
    Gem = 8,     // a gift gem flies to the counter
};

inline constexpr std::array<GameSound, 9> AllGameSounds = {
    GameSound::PickUp, GameSound::Wrap, GameSound::Unwind, GameSound::Red, GameSound::Snap,
    GameSound::Pin,    GameSound::Win,  GameSound::Tap,    GameSound::Gem};

// "pickUp", "wrap", "unwind", "red", "snap", "pin", "win", "tap", "gem";
// "unknown" for anything else.
const char* GameSoundName(GameSound sound);

}  // namespace tanglo
