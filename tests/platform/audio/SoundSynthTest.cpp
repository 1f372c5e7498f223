// Synthesized clips: as long as their tones, scaled to the asked peak,
// starting and ending at rest (no click), and the same on every start.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace tanglo {
namespace {

TEST(SoundSynthTest, TonesMakeAClipOfTheirLengthAtTheAskedPeak) {
    Tone low;
    low.seconds = 0.2f;
    low.frequency = 300.f;
    Tone late;
    late.start = 0.15f;
    late.seconds = 0.1f;
    late.frequency = 900.f;
    late.endFrequency = 600.f;
    late.wave = Wave::Triangle;
    SoundClip clip = SoundSynth(8000).Add(low).Add(late).Build(0.4f);
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.frames(), 2000u);  // to the end of the later tone
    EXPECT_NEAR(clip.Peak(), 0.4f, 1e-6f);
    EXPECT_NEAR(clip.samples.front(), 0.f, 1e-3f);
    EXPECT_NEAR(clip.samples.back(), 0.f, 1e-3f) << "a sound that stops mid-wave clicks";

    EXPECT_TRUE(SoundSynth(8000).Build(0.5f).samples.empty());
    Tone silent;
    silent.seconds = 0.f;
    EXPECT_TRUE(SoundSynth(8000).Add(silent).Build(0.5f).samples.empty());
}

TEST(SoundSynthTest, NoiseIsTheSameOnEveryStart) {
    Tone hiss;
    hiss.seconds = 0.05f;
    hiss.wave = Wave::Noise;
    SoundClip a = SoundSynth(44100, 7).Add(hiss).Build(0.5f);
    SoundClip b = SoundSynth(44100, 7).Add(hiss).Build(0.5f);
    SoundClip c = SoundSynth(44100, 8).Add(hiss).Build(0.5f);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    for (float s : a.samples) ASSERT_TRUE(std::isfinite(s));
}

}  // namespace
}  // namespace tanglo
