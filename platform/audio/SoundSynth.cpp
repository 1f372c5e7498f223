/*
 * Renders the added tones into one mono clip. Build sizes a buffer to the latest tone end, adds
 * each tone's wave times its envelope, then scales the sum to the requested peak. The noise state
 * starts from the seed and runs on from one noise tone to the next, so the order of Add calls
 * affects how they sound.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The fade at each tone's end, seconds.
constexpr double kTailFade = 0.006;

double WaveAt(Wave wave, double phase, uint32_t& noise) {
    double t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * t);
        case Wave::Triangle:
            // Climbs from -1 at t = 0 to 1 at 0.5 and falls back; at 0.25 it is 0.
            return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        case Wave::Square:
            // Softened edges: a hard square buzzes at any volume.
            return std::tanh(6.0 * std::sin(kTwoPi * t)) / std::tanh(6.0);
        case Wave::Noise:
            // A fixed sequence, so every start makes the same clip.
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits, 0 to 16777215, over 8388608 and less 1, give -1 to just under 1.
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

}  // namespace

SoundSynth::SoundSynth(int sampleRate, uint32_t noiseSeed)
    : _sampleRate(std::max(sampleRate, 1)), _noiseSeed(noiseSeed) {}

SoundSynth& SoundSynth::Add(const Tone& tone) {
    _tones.push_back(tone);
    return *this;
}

SoundClip SoundSynth::Build(float peak) const {
    SoundClip clip;
    clip.sampleRate = _sampleRate;
    double end = 0.0;
    for (const Tone& t : _tones)
        if (t.seconds > 0.f) end = std::max(end, static_cast<double>(t.start) + t.seconds);
    if (end <= 0.0) return clip;
    std::vector<double> mix(static_cast<size_t>(std::round(end * _sampleRate)), 0.0);
    uint32_t noise = _noiseSeed;
    for (const Tone& t : _tones) {
        if (!(t.seconds > 0.f)) continue;
        auto first = static_cast<size_t>(
            std::max(0.0, std::round(static_cast<double>(t.start) * _sampleRate)));
        auto count = static_cast<size_t>(std::round(static_cast<double>(t.seconds) * _sampleRate));
        double f0 = std::max(t.frequency, 1.f);
        double f1 = t.endFrequency > 0.f ? t.endFrequency : f0;
        double attack = std::max(static_cast<double>(t.attack), 1.0 / _sampleRate);
        double decay = std::max(static_cast<double>(t.decay), 1e-4);
        // Stepped by products, not pow and exp per sample: every game sound
        // is made at each start. An exponential glide sounds even to the
        // ear; a linear one sags.
        double glide = count > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(count - 1)) : 1.0;
        // Over one decay time the envelope falls to 1/e: 0.08 s at 44100 Hz is 3528 samples, after
        // which about 0.37 is left.
        double fall = std::exp(-1.0 / (decay * _sampleRate));
        double f = f0, env = 0.0, tail = 1.0;
        double phase = 0.0, phase2 = 0.0;
        size_t attackEnd = static_cast<size_t>(attack * _sampleRate);
        // Limiting the fade to count keeps the unsigned subtraction from wrapping; a tone shorter
        // than the fade (264 samples at 44100 Hz) fades over its whole length.
        size_t tailStart = count - std::min(count, static_cast<size_t>(kTailFade * _sampleRate));
        // Start and length are rounded separately, so a tone can reach a sample past the rounded
        // end of the buffer; the second test stops it there.
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            phase += f / _sampleRate;
            phase2 += 2.0 * f / _sampleRate;
            // After count - 1 steps f has gone from f0 to f1: 440 to 880 over 101 samples
            // multiplies by the 100th root of 2 each time.
            f *= glide;
            if (i < attackEnd)
                env = static_cast<double>(i) / static_cast<double>(attackEnd);
            else if (i == attackEnd)
                env = 1.0;
            else
                env *= fall;
            if (i >= tailStart)
                tail = static_cast<double>(count - 1 - i) / static_cast<double>(count - tailStart);
            double s = WaveAt(t.wave, phase, noise);
            if (t.overtone > 0.f) s += t.overtone * std::sin(kTwoPi * phase2);
            mix[first + i] += t.gain * env * tail * s;
        }
    }
    double loudest = 0.0;
    for (double s : mix) loudest = std::max(loudest, std::fabs(s));
    // A silent mix gets scale 0, which avoids dividing by zero.
    double scale = loudest > 0.0 ? std::clamp(static_cast<double>(peak), 0.0, 1.0) / loudest : 0.0;
    clip.samples.reserve(mix.size());
    for (double s : mix) clip.samples.push_back(static_cast<float>(s * scale));
    return clip;
}

}  // namespace tanglo
