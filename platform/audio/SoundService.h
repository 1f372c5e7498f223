// The world's sounds by name and the one door through which the game asks
// for them. A request is refused while sound is switched off or the game is
// in the background; one that plays is recorded with the SDK events
// ({"sdk":"audio","type":"play","sound":name}), so the sim and the tests see
// every sound without a sound card, and goes to the device's mixer when the
// app has opened one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/core/World.h"

namespace tanglo {

class SoundMixer;

class SoundService : public WorldService {
public:
    // Every clip is made at this rate and every device opened at it.
    static constexpr int SampleRate = 44100;

    explicit SoundService(World& world);
    ~SoundService() override;

    // `gain` scales the clip as it plays; a request sooner than
    // `minInterval` seconds (real time) after the last one of the same name
    // is dropped, so a burst of ticks stays a rattle and not a buzz.
    void Add(const std::string& name, std::shared_ptr<const SoundClip> clip, float gain = 1.f,
             float minInterval = 0.f);
    bool Has(const std::string& name) const;
    std::shared_ptr<const SoundClip> Clip(const std::string& name) const;

    // Plays the named sound; false when it was refused or is unknown.
    bool Play(const std::string& name);

    // The player's switch. Off stops whatever is playing at once.
    void SetEnabled(bool on);
    bool enabled() const { return _enabled; }
    // Hidden window, page in another tab, phone app in the background:
    // silent until it comes back.
    void SetBackground(bool background);
    bool background() const { return _background; }

    // The device's mixer; null plays nowhere (events are still recorded).
    void SetMixer(std::shared_ptr<SoundMixer> mixer);
    SoundMixer* mixer() const { return _mixer.get(); }

private:
    struct Entry {
        std::shared_ptr<const SoundClip> clip;
        float gain = 1.f;
        float minInterval = 0.f;
        double lastPlayed = 0.0;
        bool played = false;
    };

    void Silence();

    World* _world;
    std::map<std::string, Entry> _sounds;
    std::shared_ptr<SoundMixer> _mixer;
    // Off until the settings read the player's switch.
    bool _enabled = false;
    bool _background = false;
};

}  // namespace tanglo
