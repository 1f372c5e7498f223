// The world's sounds: a request plays (recorded, and into the device's
// mixer) only while sound is on and the game is in front; switching off or
// going to the background silences what is playing; a sound asked for
// again too soon is dropped.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundService.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

using nlohmann::json;

// Runs the world's SoundService on a manual clock with a real mixer, and compares the events it
// records with the voices the mixer holds. The fixture registers two clips and attaches the mixer;
// a test that wants sound switches it on itself, because the service starts off. Reading the
// events also empties them, so each check covers just the plays since the last one. Time moves
// when a test advances it by hand, which makes the gap between sounds exact.
class SoundServiceTest : public ::testing::Test {
protected:
    SoundServiceTest() : world(std::make_unique<ManualClock>(), 1) {
        World::SetCurrent(&world);
        Sdks::SetEvents(events);
        auto clip = std::make_shared<SoundClip>();
        // These tests do not call Mix, so a started voice does not play out and stays counted
        // until something stops it.
        clip->samples.assign(4410, 0.25f);
        clip->sampleRate = SoundService::SampleRate;
        // The last value is the shortest gap between two ticks, 0.05 s.
        sounds.Add("tick", clip, 1.f, 0.05f);
        sounds.Add("bell", clip);
        sounds.SetMixer(mixer);
    }
    // The body runs before the members are destroyed, so the current-world pointer is cleared
    // while the world still exists.
    ~SoundServiceTest() override {
        Sdks::Reset();
        World::SetCurrent(nullptr);
    }
    std::vector<json> Played() {
        std::vector<json> out;
        for (json& e : events->Drain())
            if (e.value("sdk", "") == "audio") out.push_back(e["sound"]);
        return out;
    }
    void Wait(double seconds) { world.time().realtimeSinceStartup += seconds; }

    World world;
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    std::shared_ptr<SoundMixer> mixer = std::make_shared<SoundMixer>(SoundService::SampleRate);
    // Declared after world because the reference is taken from it during construction.
    SoundService& sounds = world.Service<SoundService>();
};

TEST_F(SoundServiceTest, OffUntilSwitchedOnThenEverySoundIsRecordedAndPlayed) {
    EXPECT_FALSE(sounds.Play("bell")) << "off until the settings read the switch";
    EXPECT_TRUE(Played().empty());
    sounds.SetEnabled(true);
    EXPECT_TRUE(sounds.Play("bell"));
    EXPECT_FALSE(sounds.Play("no such sound"));
    auto drained = events->Drain();
    // Three requests leave one event: neither the bell while off nor the unknown name is recorded.
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0], (json{{"sdk", "audio"}, {"type", "play"}, {"sound", "bell"}}));
    EXPECT_EQ(mixer->voiceCount(), 1u);
}

TEST_F(SoundServiceTest, MutingAndTheBackgroundSilenceAtOnceAndRefuseWhileThey) {
    struct Case {
        const char* name;
        void (*leave)(SoundService&);
        void (*back)(SoundService&);
    };
    const Case cases[] = {
        {"muted", [](SoundService& s) { s.SetEnabled(false); },
         [](SoundService& s) { s.SetEnabled(true); }},
        {"in the background", [](SoundService& s) { s.SetBackground(true); },
         [](SoundService& s) { s.SetBackground(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.SetEnabled(true);
        ASSERT_TRUE(sounds.Play("bell"));
        // Drains the first bell, so the emptiness check below sees the refused one alone.
        Played();
        c.leave(sounds);
        EXPECT_EQ(mixer->voiceCount(), 0u) << "what was playing stops";
        EXPECT_FALSE(sounds.Play("bell"));
        EXPECT_TRUE(Played().empty()) << "nothing is recorded that was not played";
        EXPECT_EQ(mixer->voiceCount(), 0u);
        c.back(sounds);
        // The clock stands still through the loop, so coming back must allow a bell at the same
        // instant as the first.
        EXPECT_TRUE(sounds.Play("bell"));
        EXPECT_EQ(Played(), std::vector<json>{"bell"});
        mixer->StopAll();
    }
}

TEST_F(SoundServiceTest, ASoundAskedForTooSoonIsDropped) {
    sounds.SetEnabled(true);
    EXPECT_TRUE(sounds.Play("tick"));
    EXPECT_FALSE(sounds.Play("tick"));
    EXPECT_TRUE(sounds.Play("bell")) << "each sound keeps its own pace";
    Wait(0.03);
    EXPECT_FALSE(sounds.Play("tick"));
    // Now 0.06 s after the accepted tick but 0.03 s after the refused one. The next Play succeeds
    // only if a refusal does not restart the 0.05 s gap.
    Wait(0.03);
    EXPECT_TRUE(sounds.Play("tick"));
    EXPECT_EQ(Played(), (std::vector<json>{"tick", "bell", "tick"}));
}

TEST_F(SoundServiceTest, WithoutADeviceSoundsAreStillRecorded) {
    sounds.SetMixer(nullptr);
    sounds.SetEnabled(true);
    EXPECT_TRUE(sounds.Play("bell"));
    EXPECT_EQ(Played(), std::vector<json>{"bell"});
}

}  // namespace
}  // namespace tanglo
