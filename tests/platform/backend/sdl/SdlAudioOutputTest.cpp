// The desktop's sound device on SDL's dummy driver, as in CI without a
// sound card: it opens, its callback drains what the mixer plays, and a
// paused device asks for nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/backend/sdl/SdlAudioOutput.h"

namespace tanglo {
namespace {

bool WaitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioOutputTest, TheDummyDeviceDrainsTheMixerAndPausesWhenAsked) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto audio = SdlAudioOutput::Open(44100, error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->driver(), "dummy");
    EXPECT_FALSE(audio->paused());
    auto clip = std::make_shared<SoundClip>();
    clip->samples.assign(2205, 0.2f);  // 50 ms
    ASSERT_TRUE(audio->mixer()->Play(clip));
    EXPECT_TRUE(WaitUntil([&] { return audio->mixer()->voiceCount() == 0; }))
        << "the device never asked for samples";

    audio->SetPaused(true);
    // A callback already running when the pause came may still finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio->mixer()->Play(clip);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(audio->mixer()->voiceCount(), 1u) << "a paused device asks for nothing";
    audio.reset();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "closing puts back what opening started";
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tanglo
