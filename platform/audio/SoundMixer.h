// Adds up the sounds that are playing into the device's buffer. The game
// starts and stops sounds on its thread; the audio device pulls samples on
// its own (SDL's callback) or from the page's audio graph, so the voices
// sit behind a lock. What leaves the mixer never passes `ceiling`: a peak
// limiter turns the sum down rather than let it clip.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tanglo {

class SoundMixer {
public:
    // More voices than this at once is a pile-up, not a sound: the oldest
    // makes way.
    static constexpr size_t MaxVoices = 16;
    static constexpr float DefaultCeiling = 0.8f;

    explicit SoundMixer(int sampleRate = 44100, float ceiling = DefaultCeiling);

    int sampleRate() const { return _sampleRate; }
    float ceiling() const { return _ceiling; }

    // Starts the clip at `gain`; a clip of another rate or without samples
    // is ignored (false).
    bool Play(std::shared_ptr<const SoundClip> clip, float gain = 1.f);
    // Silence at once: every voice dropped.
    void StopAll();
    size_t voiceCount() const;

    // Master volume, 0..1.
    void SetVolume(float volume);
    float volume() const;

    // Fills `frames` frames of `channels` interleaved floats (the same
    // sample on each channel) and moves every voice on.
    void Mix(float* out, size_t frames, int channels = 1);

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
        float gain = 1.f;
    };

    const int _sampleRate;
    const float _ceiling;
    // How much of the way back to full gain the limiter goes per sample.
    const float _release;
    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    float _volume = 1.f;
    float _limiterGain = 1.f;
};

}  // namespace tanglo
