// How each of the game's sounds is made: a few soft enveloped tones per
// sound, synthesized when the game starts. Soft and short on purpose: a
// rope game is played in a quiet room or on a bus, and the wrap tick comes
// many times a second.
#pragma once

#include <memory>

#include "game/native/GameSound.h"
#include "platform/audio/SoundClip.h"

namespace tanglo {

class SoundService;

struct GameSoundRecipe {
    GameSound sound;
    float peak;         // the clip's loudest sample, 0..1
    float minInterval;  // seconds between two of it, at the least
};

class GameSoundBank {
public:
    // What every sound is turned down by as it plays: quiet by default.
    static constexpr float Loudness = 0.55f;

    static GameSoundRecipe Recipe(GameSound sound);
    static SoundClip Make(GameSound sound, int sampleRate);
    // Every game sound into the service, unless it has them already.
    static void Fill(SoundService& service);
};

}  // namespace tanglo
