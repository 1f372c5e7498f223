// What sound costs: making every game sound at start (once per game), and
// the mixer filling one device block of 512 frames with all its voices
// busy, which runs on the audio thread about every 12 ms. Both against the
// 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "FrameBudget.h"
#include "game/native/GameSoundBank.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundService.h"

namespace {

using namespace tanglo;
using tanglo::bench::ReportFrameBudget;

void BM_MakeEveryGameSound(benchmark::State& state) {
    for (auto _ : state) {
        for (GameSound sound : AllGameSounds) {
            SoundClip clip = GameSoundBank::Make(sound, SoundService::SampleRate);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_MakeEveryGameSound)->Unit(benchmark::kMillisecond);

void BM_MixABlockWithEveryVoice(benchmark::State& state) {
    auto win =
        std::make_shared<SoundClip>(GameSoundBank::Make(GameSound::Win, SoundService::SampleRate));
    SoundMixer mixer(SoundService::SampleRate);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        mixer.StopAll();
        for (size_t i = 0; i < SoundMixer::MaxVoices; ++i) mixer.Play(win, 1.f);
        state.ResumeTiming();
        mixer.Mix(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_MixABlockWithEveryVoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
