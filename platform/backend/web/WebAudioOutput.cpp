/*
 * Opens a Web Audio context and feeds it blocks of mixed samples. The script node's handler calls
 * tanglo_audio_fill with the output's address, Fill has the mixer write into `_buffer`, and the
 * handler copies that block to its single channel. Open prepares the mixer and buffer before
 * passing the address on, and the destructor closes the handle so that no block is pulled from a
 * destroyed object.
 */
#include "platform/backend/web/WebAudioOutput.h"

#include <emscripten.h>

// The contexts live in Module.tangloAudio by handle; the script node calls
// back into the wasm with the output's address for its samples.
// clang-format off
EM_JS(int, tanglo_audio_open, (int rate, int frames, void* output), {
    try {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return 0;
        var ctx = new Ctx({sampleRate: rate, latencyHint: "interactive"});
        // The mixer works at the requested rate, so a context running at another would shift the
        // pitch: 44100 Hz samples played at 48000 Hz run about 9% fast.
        if (ctx.sampleRate !== rate) { ctx.close(); return 0; }
        var node = ctx.createScriptProcessor(frames, 0, 1);
        node.onaudioprocess = function(e) {
            var out = e.outputBuffer.getChannelData(0);
            // Fill returns a byte address while HEAPF32 counts 4-byte floats, so address 4096
            // becomes index 1024.
            var at = Module["_tanglo_audio_fill"](output, out.length) >> 2;
            out.set(HEAPF32.subarray(at, at + out.length));
        };
        node.connect(ctx.destination);
        var audio = {ctx: ctx, node: node, unlocked: false, paused: false};
        // A context may only start from a gesture; the first one unlocks it.
        var unlock = function() {
            audio.unlocked = true;
            // A gesture made while paused starts nothing but still sets `unlocked`, which lets a
            // later unpause resume the context. Since resume() finishes later, the listeners
            // usually come off at a following gesture that finds the context running.
            if (!audio.paused && ctx.state !== "running") ctx.resume();
            if (ctx.state === "running") {
                ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(t) {
                    document.removeEventListener(t, unlock, true);
                });
            }
        };
        ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(t) {
            document.addEventListener(t, unlock, true);
        });
        audio.unlock = unlock;
        Module.tangloAudio = Module.tangloAudio || {next: 1, all: {}};
        var handle = Module.tangloAudio.next++;
        Module.tangloAudio.all[handle] = audio;
        return handle;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, tanglo_audio_pause, (int handle, int paused), {
    var audio = Module.tangloAudio && Module.tangloAudio.all[handle];
    if (!audio) return;
    audio.paused = !!paused;
    if (paused) audio.ctx.suspend();
    else if (audio.unlocked) audio.ctx.resume();
});

EM_JS(int, tanglo_audio_state, (int handle), {
    var audio = Module.tangloAudio && Module.tangloAudio.all[handle];
    var s = audio ? audio.ctx.state : "closed";
    return s === "running" ? 1 : s === "suspended" ? 2 : 0;
});

EM_JS(void, tanglo_audio_close, (int handle), {
    var audio = Module.tangloAudio && Module.tangloAudio.all[handle];
    if (!audio) return;
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(t) {
        // Removal needs the same function and capture flag as the registration, which is why
        // `unlock` is kept on the audio record.
        document.removeEventListener(t, audio.unlock, true);
    });
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.ctx.close();
    delete Module.tangloAudio.all[handle];
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE float* tanglo_audio_fill(void* output, int frames) {
    return static_cast<tanglo::WebAudioOutput*>(output)->Fill(frames);
}

namespace tanglo {

namespace {
// About 23 ms at 44.1 kHz: the smallest block every browser takes without
// gaps on a phone.
constexpr int kBlockFrames = 1024;
}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(int sampleRate) {
    std::unique_ptr<WebAudioOutput> out(new WebAudioOutput());
    out->_mixer = std::make_shared<SoundMixer>(sampleRate);
    out->_buffer.resize(kBlockFrames);
    // The node keeps this raw address. Handing the unique_ptr to the caller doesn't move the
    // object, so the address holds until the destructor.
    out->_handle = tanglo_audio_open(sampleRate, kBlockFrames, out.get());
    if (out->_handle == 0) return nullptr;
    return out;
}

WebAudioOutput::~WebAudioOutput() {
    if (_handle != 0) tanglo_audio_close(_handle);
}

void WebAudioOutput::SetPaused(bool paused) {
    if (_handle != 0) tanglo_audio_pause(_handle, paused ? 1 : 0);
}

std::string WebAudioOutput::state() const {
    switch (_handle ? tanglo_audio_state(_handle) : 0) {
        case 1:
            return "running";
        case 2:
            return "suspended";
        default:
            return "closed";
    }
}

float* WebAudioOutput::Fill(int frames) {
    if (frames < 0) frames = 0;
    // The buffer only grows, and growing may move it, which is why a pointer returned earlier must
    // not be kept.
    if (static_cast<size_t>(frames) > _buffer.size()) _buffer.resize(static_cast<size_t>(frames));
    _mixer->Mix(_buffer.data(), static_cast<size_t>(frames));
    _framesMixed += frames;
    return _buffer.data();
}

}  // namespace tanglo
