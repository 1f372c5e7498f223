/*
 * Sums the playing voices into one signal, scales it by the master volume and holds it under the
 * ceiling. Play appends voices, and Mix moves them on and drops the finished ones. Voices and
 * volume are touched under one lock, so the game and the audio device can call in from different
 * threads.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

namespace {

// The limiter comes back to full gain over about this long.
constexpr float kReleaseSeconds = 0.08f;

}  // namespace

// The release is a fraction per sample: at 44100 Hz, 0.08 s is 3528 samples, so each one closes
// about 1/3528 of the gap to full gain.
SoundMixer::SoundMixer(int sampleRate, float ceiling)
    : _sampleRate(std::max(sampleRate, 1)),
      _ceiling(std::clamp(ceiling, 0.f, 1.f)),
      _release(1.f - std::exp(-1.f / (kReleaseSeconds * static_cast<float>(_sampleRate)))) {}

bool SoundMixer::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || clip->samples.empty() || clip->sampleRate != _sampleRate) return false;
    if (!std::isfinite(gain) || gain <= 0.f) return false;
    std::lock_guard<std::mutex> hold(_lock);
    // Voices are appended in the order they start, so the front one is the oldest.
    if (_voices.size() >= MaxVoices) _voices.erase(_voices.begin());
    _voices.push_back({std::move(clip), 0, gain});
    return true;
}

void SoundMixer::StopAll() {
    std::lock_guard<std::mutex> hold(_lock);
    _voices.clear();
}

size_t SoundMixer::voiceCount() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _voices.size();
}

void SoundMixer::SetVolume(float volume) {
    std::lock_guard<std::mutex> hold(_lock);
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float SoundMixer::volume() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _volume;
}

void SoundMixer::Mix(float* out, size_t frames, int channels) {
    if (!out || channels < 1) return;
    std::lock_guard<std::mutex> hold(_lock);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.f;
        for (Voice& v : _voices) {
            if (v.position < v.clip->samples.size()) sum += v.gain * v.clip->samples[v.position++];
        }
        sum *= _volume;
        if (!std::isfinite(sum)) sum = 0.f;
        // Turned down before the sample goes out, so no sample passes the
        // ceiling; then eased back up for the next one.
        float level = std::fabs(sum) * _limiterGain;
        // With a ceiling of 0.8, a sum of 1.6 at full gain drops the gain to 0.5 at once.
        if (level > _ceiling) _limiterGain = _ceiling / std::fabs(sum);
        float s = std::clamp(sum * _limiterGain, -_ceiling, _ceiling);
        _limiterGain += (1.f - _limiterGain) * _release;
        for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + c] = s;
    }
    std::erase_if(_voices, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
}

}  // namespace tanglo
