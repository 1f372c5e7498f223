// The mixer's promises: what leaves it never passes the ceiling however many
// loud sounds pile up, a lone quiet sound passes untouched, muting is
// silence at once, and a clip it cannot play is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSynth.h"

namespace tanglo {
namespace {

// Each test feeds clips built in memory to a real SoundMixer and reads back the float buffer that
// Mix fills, so the result can be checked sample by sample. Clip wraps hand-written samples,
// FullScaleSquare synthesizes loud waves, and Peak reduces a buffer to its largest magnitude.
// Clips share the mixer's rate unless a test passes another on purpose, because a clip at a
// different rate is refused.
constexpr int kRate = 44100;

std::shared_ptr<const SoundClip> Clip(std::vector<float> samples, int rate = kRate) {
    auto clip = std::make_shared<SoundClip>();
    clip->samples = std::move(samples);
    clip->sampleRate = rate;
    return clip;
}

std::shared_ptr<const SoundClip> FullScaleSquare(float seconds, float frequency) {
    Tone t;
    t.seconds = seconds;
    t.frequency = frequency;
    t.wave = Wave::Square;
    t.decay = 10.f;  // held at full strength
    return std::make_shared<SoundClip>(SoundSynth(kRate).Add(t).Build(1.f));
}

float Peak(const std::vector<float>& out) {
    float p = 0.f;
    // fmax drops a NaN operand, so a NaN sample would not raise the peak. That is why the
    // broken-sample check tests each value with isfinite as well.
    for (float s : out) p = std::fmax(p, std::fabs(s));
    return p;
}

TEST(SoundMixerTest, NoPileUpPassesTheCeiling) {
    struct Case {
        const char* name;
        int voices;
        float gain;
        float volume;
    };
    const Case cases[] = {
        {"one full-scale sound", 1, 1.f, 1.f},
        {"two in phase", 2, 1.f, 1.f},
        {"every voice, loud", static_cast<int>(SoundMixer::MaxVoices), 4.f, 1.f},
        {"more than every voice", 40, 2.f, 1.f},
        {"an absurd gain", 3, 1000.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMixer mixer(kRate);
        mixer.SetVolume(c.volume);
        // Play has to accept all c.voices requests, even past MaxVoices, while the count below
        // stays within the limit.
        for (int i = 0; i < c.voices; ++i)
            ASSERT_TRUE(mixer.Play(FullScaleSquare(0.2f, 220.f + 30.f * i), c.gain));
        EXPECT_LE(mixer.voiceCount(), SoundMixer::MaxVoices);
        // 11025 frames are 0.25 s, longer than the 0.2 s clips, so one Mix covers the sounds from
        // start to end.
        std::vector<float> out(kRate / 4);
        mixer.Mix(out.data(), out.size());
        EXPECT_LE(Peak(out), mixer.ceiling());
        EXPECT_GT(Peak(out), 0.5f * mixer.ceiling()) << "limited, not silenced";
    }
}

TEST(SoundMixerTest, AQuietSoundPassesUnchangedAndMixesOnEveryChannel) {
    SoundMixer mixer(kRate);
    mixer.Play(Clip({0.1f, -0.2f, 0.3f}), 0.5f);
    // Filled with 9 so that a Mix which added to the buffer, or left its tail alone, would show.
    std::vector<float> out(8, 9.f);
    // Four frames on two channels fill the 8 floats: 0.1 at gain 0.5 gives 0.05 twice, and the
    // fourth frame, past the clip's end, is silence.
    mixer.Mix(out.data(), 4, 2);
    EXPECT_EQ(out, (std::vector<float>{0.05f, 0.05f, -0.1f, -0.1f, 0.15f, 0.15f, 0.f, 0.f}));
    EXPECT_EQ(mixer.voiceCount(), 0u) << "a finished sound lets its voice go";
}

TEST(SoundMixerTest, StopAllIsSilenceAtOnce) {
    SoundMixer mixer(kRate);
    mixer.Play(FullScaleSquare(1.f, 440.f), 1.f);
    mixer.Play(FullScaleSquare(1.f, 330.f), 1.f);
    std::vector<float> out(256);
    mixer.Mix(out.data(), out.size());
    ASSERT_GT(Peak(out), 0.f);
    mixer.StopAll();
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // The buffer still holds the loud samples, so a zero peak means Mix wrote silence over them.
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(Peak(out), 0.f);
}

TEST(SoundMixerTest, RefusesWhatItCannotPlay) {
    SoundMixer mixer(kRate);
    EXPECT_FALSE(mixer.Play(nullptr));
    EXPECT_FALSE(mixer.Play(Clip({})));
    EXPECT_FALSE(mixer.Play(Clip({0.5f}, 22050))) << "another rate would play at the wrong pitch";
    EXPECT_FALSE(mixer.Play(Clip({0.5f}), NAN));
    EXPECT_FALSE(mixer.Play(Clip({0.5f}), 0.f));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // A broken sample does not get out either.
    mixer.Play(Clip({NAN, INFINITY, 0.25f}));
    std::vector<float> out(3);
    mixer.Mix(out.data(), out.size());
    for (float s : out) EXPECT_TRUE(std::isfinite(s));
    EXPECT_LE(Peak(out), mixer.ceiling());
}

}  // namespace
}  // namespace tanglo
