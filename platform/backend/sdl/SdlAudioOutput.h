// The desktop's sound device: SDL's audio opened at the game's rate, its
// callback (on SDL's audio thread) pulling samples from one SoundMixer.
// Without a sound card (CI, a server) SDL_AUDIODRIVER=dummy opens a device
// that plays nowhere; when no device opens at all the game stays silent.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/SoundMixer.h"

namespace tanglo {

class SdlAudioOutput {
public:
    // Opens the default device (starting SDL's audio if it is not up);
    // null, with the reason in `error`, when none opens.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate, std::string& error);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    const std::shared_ptr<SoundMixer>& mixer() const { return _mixer; }
    // A paused device asks for nothing (the window is hidden).
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    // The driver SDL chose ("pulseaudio", "dummy", ...).
    std::string driver() const;

private:
    SdlAudioOutput() = default;
    static void Callback(void* user, unsigned char* stream, int length);

    std::shared_ptr<SoundMixer> _mixer;
    unsigned int _device = 0;
    int _channels = 1;
    bool _paused = true;
    bool _startedAudio = false;
};

}  // namespace tanglo
