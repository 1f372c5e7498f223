// Builds a clip from a few enveloped tones: the game's sounds are made this
// way at start, so it ships no sample files. Hand-written because the
// Debian synthesis libraries are whole instruments or need a server; a
// plucked tone with a glide is twenty lines.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tanglo {

enum class Wave { Sine, Triangle, Square, Noise };

// One voice of a clip: a tone that rises in `attack` seconds and then dies
// away exponentially (`decay` is the time to fall to about a third), with a
// short fade at its end so it never stops on a click.
struct Tone {
    float start = 0.f;     // seconds into the clip
    float seconds = 0.1f;  // how long it sounds
    float frequency = 440.f;
    float endFrequency = 0.f;  // glides there over its length; 0 keeps the pitch
    Wave wave = Wave::Sine;
    float gain = 1.f;
    float attack = 0.004f;
    float decay = 0.08f;
    // A quieter octave above, which makes a sine sound less like a test tone.
    float overtone = 0.f;
};

class SoundSynth {
public:
    explicit SoundSynth(int sampleRate = 44100, uint32_t noiseSeed = 0x5eed);

    SoundSynth& Add(const Tone& tone);
    // The tones summed and scaled so the loudest sample is `peak` (in 0..1).
    // An empty synth gives an empty clip.
    SoundClip Build(float peak) const;

private:
    int _sampleRate;
    uint32_t _noiseSeed;
    std::vector<Tone> _tones;
};

}  // namespace tanglo
