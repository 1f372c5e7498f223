// The GLES 3.0 renderer as a world service: in the render phase of every
// frame it draws the render textures' cameras, then the main camera's view
// of the board, then the UI on top. It needs a current GL context for its
// whole life (the window's or an offscreen one) and must go before it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/backend/gles/GlFramebuffer.h"

namespace tanglo {

class BoardPass;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class ShapeBatch;
class UiPass;

class Renderer : public WorldService {
public:
    // Where a finished frame goes: the window (framebuffer 0, then the
    // caller swaps) or kept in the renderer's own framebuffer to be read.
    enum class Output { Window, Offscreen };

    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // After everything else of the render phase.
    int ServiceOrder() const override { return 1000; }
    void OnRender() override;

    // False when the programs would not build (the reason is in error());
    // then frames are not drawn at all.
    bool ready() const { return _ready; }
    const std::string& error() const { return _error; }

    Output output() const { return _output; }
    void SetOutput(Output o) { _output = o; }
    // Off: OnRender does nothing and frames are drawn only by RenderFrame
    // (screenshots draw just the last frame of a script).
    bool autoRender() const { return _autoRender; }
    void SetAutoRender(bool v) { _autoRender = v; }
    // Samples per pixel of the board; 1 turns multisampling off.
    void SetSamples(int samples) { _samples = samples; }

    // Draws one frame of Screen::width() x Screen::height() pixels now.
    // False, with the reason in frameError(), when no frame could be drawn
    // (the size is beyond what the GL driver offers); nothing is readable
    // then.
    bool RenderFrame();
    const std::string& frameError() const { return _frameError; }
    int frameWidth() const { return _frameWidth; }
    int frameHeight() const { return _frameHeight; }
    // The last frame, RGBA, bottom row first; empty before the first.
    std::vector<uint8_t> ReadPixels() const;
    // One pixel of the last frame (x right, y up from the bottom-left).
    Color ReadPixel(int x, int y) const;

    struct Stats {
        int meshes = 0, shadows = 0, sprites = 0, lines = 0, graphics = 0, renderTextures = 0;
    };
    const Stats& lastFrameStats() const { return _stats; }

private:
    struct RenderTarget {
        GlFramebuffer multisampled, resolved;
        long lastUsed = 0;
    };
    void DrawRenderTextures();
    unsigned LookupRenderTexture(const std::string& name) const;

    World& _world;
    bool _ready = false;
    std::string _error;
    std::string _frameError, _loggedFrameError;
    Output _output = Output::Window;
    bool _autoRender = true;
    int _samples = 4;
    long _frame = 0;
    int _frameWidth = 0, _frameHeight = 0;
    Stats _stats;

    std::unique_ptr<GlProgram> _meshProgram, _shapeProgram;
    std::unique_ptr<GlMeshCache> _meshes;
    std::unique_ptr<GlTextureCache> _textures;
    std::unique_ptr<ShapeBatch> _batch;
    std::unique_ptr<BoardPass> _board;
    std::unique_ptr<UiPass> _ui;
    GlFramebuffer _scene, _resolved;
    std::map<std::string, std::unique_ptr<RenderTarget>> _renderTargets;
};

}  // namespace tanglo
