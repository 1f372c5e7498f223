#include "platform/backend/sdl/SdlAudioOutput.h"

#include <SDL.h>

namespace tanglo {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate, std::string& error) {
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        out->_startedAudio = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 12 ms: a tap is heard with the finger, not after it.
    want.samples = 512;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // SDL converts the rate and format where the device differs; only the
    // channel count is taken as the device has it.
    out->_mixer = std::make_shared<SoundMixer>(sampleRate);
    out->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (out->_device == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor closes what it started
    }
    out->_channels = have.channels > 0 ? have.channels : 1;
    out->SetPaused(false);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (_device == 0) return;
    _paused = paused;
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

std::string SdlAudioOutput::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioOutput::Callback(void* user, unsigned char* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    size_t frames =
        static_cast<size_t>(length) / sizeof(float) / static_cast<size_t>(self->_channels);
    self->_mixer->Mix(out, frames, self->_channels);
}

}  // namespace tanglo
