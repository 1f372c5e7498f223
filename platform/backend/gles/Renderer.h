// The GLES 3.0 renderer as a world service: in the render phase of every
// frame it draws the render textures' cameras, then the main camera's view
// of the board, then the UI on top. It needs a current GL context for its
// whole life (the window's or an offscreen one) and must go before it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gles/BoardPass.h"
#include "platform/backend/gles/GlFramebuffer.h"
#include "platform/core/World.h"

namespace tanglo {

class FrameHash;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class RenderTexture;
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
    // What stands for the window: framebuffer 0 unless told otherwise (a
    // test gives a framebuffer of its own to read the window's picture).
    void SetWindowFramebuffer(unsigned fbo) {
        _windowFramebuffer = fbo;
        Invalidate();
    }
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
    // The same, but where the frame would look exactly as the last one drawn
    // nothing is drawn and the last picture stays (a window then needs no
    // swap). What decides "the same" is everything the passes would send to
    // GL: pieces, their materials and meshes, sprites, lines, UI quads,
    // textures, render textures and the frame's size.
    bool RenderFrameIfChanged();
    // Whether the last RenderFrame... call drew (false: it kept the picture).
    bool drewLastFrame() const { return _drewLast; }
    // Whether it drew only the UI, over the board picture of the frame
    // before (in a window, when nothing but the UI changed).
    bool keptBoardLastFrame() const { return _boardKeptLast; }
    // The next frame is drawn whatever it shows (the window was uncovered).
    void Invalidate() { _haveSignature = false; }
    const std::string& frameError() const { return _frameError; }
    // Still render textures left for later frames by the last one.
    bool stillsPending() const { return _stillsPending; }
    int frameWidth() const { return _frameWidth; }
    int frameHeight() const { return _frameHeight; }
    // The framebuffer the last frame went to (0 for the window), for
    // drawing over it before it is read or shown.
    unsigned outputFramebuffer() const;
    // The last frame, RGBA, bottom row first; empty before the first.
    std::vector<uint8_t> ReadPixels() const;
    // Plain UI shapes and glyphs go through a small program of their own
    // (on by default when it built); off, the full shape program draws
    // everything. The pictures are the same either way.
    bool hasSimpleShapes() const { return _simpleShapeProgram != nullptr; }
    void SetSimpleShapes(bool on);
    // One pixel of the last frame (x right, y up from the bottom-left).
    Color ReadPixel(int x, int y) const;

    struct Stats {
        int meshes = 0, shadows = 0, sprites = 0, lines = 0, graphics = 0, renderTextures = 0;
    };
    const Stats& lastFrameStats() const { return _stats; }

private:
    struct RenderTarget;
    struct PreparedTexture {
        RenderTarget* target;
        int width, height;
        // The render texture it is drawn for, and its version then: a still
        // is marked drawn once it really was.
        Ref<RenderTexture> source;
        int version;
    };
    bool DrawFrame(bool onlyIfChanged);
    // The resolved board picture onto the window, before its UI.
    void CopyToWindow(int width, int height);
    void PrepareRenderTextures(FrameHash& hash);
    void ExplainRedraw(const std::array<uint64_t, 4>& parts, bool uploaded) const;
    void SubmitRenderTextures();
    // A still picture that already shows what it should.
    static bool StillIsCurrent(const RenderTarget& target, const RenderTexture& rt);
    unsigned LookupRenderTexture(const std::string& name) const;

    World& _world;
    bool _ready = false;
    std::string _error;
    std::string _frameError, _loggedFrameError;
    Output _output = Output::Window;
    unsigned _windowFramebuffer = 0;
    bool _autoRender = true;
    int _samples = 4;
    long _frame = 0;
    int _frameWidth = 0, _frameHeight = 0;
    Stats _stats;
    bool _stillsPending = false;

    std::unique_ptr<GlProgram> _meshProgram, _shapeProgram;
    // The shape program built with only its plain shapes; null when it did
    // not build, and the full program draws everything.
    std::unique_ptr<GlProgram> _simpleShapeProgram;
    // Lays the board picture onto the window as one drawn triangle; null
    // when it did not build, and the picture is blitted instead.
    std::unique_ptr<GlProgram> _copyProgram;
    unsigned _copyVao = 0;
    std::unique_ptr<GlMeshCache> _meshes;
    std::unique_ptr<GlTextureCache> _textures;
    std::unique_ptr<ShapeBatch> _batch;
    std::unique_ptr<BoardPass> _board;
    std::unique_ptr<UiPass> _ui;
    GlFramebuffer _scene, _resolved;
    std::map<std::string, std::unique_ptr<RenderTarget>> _renderTargets;
    std::vector<PreparedTexture> _preparedTextures;
    std::unique_ptr<BoardPass::Frame> _boardFrame;
    BoardPass::Target _boardTarget;
    uint64_t _signature = 0;
    bool _haveSignature = false, _drewLast = false;
    // TANGLO_EXPLAIN_REDRAWS=1 logs what changed in each frame drawn again.
    bool _explainRedraws = false;
    // _resolved holds the last board picture without the UI (a window's
    // frames draw their UI straight into the window).
    bool _boardLayerKept = false, _boardKeptLast = false;
    std::array<uint64_t, 4> _partSignatures{};
};

}  // namespace tanglo
