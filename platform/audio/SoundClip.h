// One sound ready to play: mono samples in -1..1 at a fixed rate. Clips are
// made once (synthesized at start) and shared, never changed, so the audio
// thread may read one while the game hands out more references to it.
#pragma once

#include <cstddef>
#include <vector>

namespace tanglo {

struct SoundClip {
    std::vector<float> samples;
    int sampleRate = 44100;

    size_t frames() const { return samples.size(); }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f;
    }
    // The largest absolute sample.
    float Peak() const;
};

}  // namespace tanglo
