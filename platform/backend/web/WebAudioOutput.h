// The page's sound device: a Web Audio context whose script node pulls
// samples from one SoundMixer, on the page's own thread. Browsers start a
// context suspended until the player first touches the page; it is resumed
// from that first gesture, so nothing plays before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundMixer.h"

namespace tanglo {

class WebAudioOutput {
public:
    // Null when the browser has no Web Audio at this rate.
    static std::unique_ptr<WebAudioOutput> Open(int sampleRate);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    const std::shared_ptr<SoundMixer>& mixer() const { return _mixer; }
    // Suspends the context (the page is hidden) or resumes it, once the
    // player has touched the page.
    void SetPaused(bool paused);
    // "suspended", "running" or "closed", as the browser says.
    std::string state() const;
    // Frames the context has asked for so far.
    double framesMixed() const { return _framesMixed; }

    // The script node's pull: `frames` samples, valid until the next call.
    float* Fill(int frames);

private:
    WebAudioOutput() = default;

    std::shared_ptr<SoundMixer> _mixer;
    std::vector<float> _buffer;
    double _framesMixed = 0;
    int _handle = 0;
};

}  // namespace tanglo
