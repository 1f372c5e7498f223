/*
 * Looks sounds up by name and hands accepted requests to the mixer. Play tests the switch, the
 * background flag, the name and the repeat interval before it stamps the time, records the event
 * and starts a voice. Switching off, going to the background and changing the mixer all silence
 * the current one.
 */
#include "platform/audio/SoundService.h"

#include <nlohmann/json.hpp>

#include "platform/audio/SoundMixer.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

SoundService::SoundService(World& world) : _world(&world) {}

SoundService::~SoundService() {
    // The device may outlive this world; it must not go on with its sounds.
    Silence();
}

void SoundService::Add(const std::string& name, std::shared_ptr<const SoundClip> clip, float gain,
                       float minInterval) {
    Entry& e = _sounds[name];
    e.clip = std::move(clip);
    e.gain = gain;
    e.minInterval = minInterval;
    // Adding a name again replaces its sound, and the new one may play at once whatever the old
    // one's last time.
    e.played = false;
}

bool SoundService::Has(const std::string& name) const {
    return _sounds.count(name) != 0;
}

std::shared_ptr<const SoundClip> SoundService::Clip(const std::string& name) const {
    auto it = _sounds.find(name);
    return it == _sounds.end() ? nullptr : it->second.clip;
}

bool SoundService::Play(const std::string& name) {
    if (!_enabled || _background) return false;
    auto it = _sounds.find(name);
    if (it == _sounds.end()) return false;
    Entry& e = it->second;
    double now = _world->time().realtimeSinceStartup;
    // A dropped request leaves lastPlayed alone, so the interval counts from the last accepted one
    // and a steady stream is thinned, not muted.
    if (e.played && now - e.lastPlayed < e.minInterval) return false;
    e.played = true;
    e.lastPlayed = now;
    Sdks::Events().Record({{"sdk", "audio"}, {"type", "play"}, {"sound", name}});
    if (_mixer) _mixer->Play(e.clip, e.gain);
    return true;
}

void SoundService::SetEnabled(bool on) {
    _enabled = on;
    if (!on) Silence();
}

void SoundService::SetBackground(bool background) {
    _background = background;
    if (background) Silence();
}

void SoundService::SetMixer(std::shared_ptr<SoundMixer> mixer) {
    // Must come before the swap, while the old mixer can still be reached.
    Silence();
    _mixer = std::move(mixer);
}

void SoundService::Silence() {
    if (_mixer) _mixer->StopAll();
}

}  // namespace tanglo
