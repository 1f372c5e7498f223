// The board is drawn multisampled and resolved into a plain framebuffer;
// the UI's shapes and glyphs smooth their own edges, so they go straight
// onto the resolved picture (or the window) without the extra samples.
#include "platform/backend/gles/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/backend/gles/BoardPass.h"
#include "platform/backend/gles/GlMeshCache.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlShaders.h"
#include "platform/backend/gles/GlTextureCache.h"
#include "platform/backend/gles/ShapeBatch.h"
#include "platform/backend/gles/UiPass.h"
#include "platform/ui/UILayout.h"

namespace tanglo {

namespace {

// Frames a render texture may go undrawn before its framebuffer is freed.
constexpr long kIdleTargetFrames = 120;

// Keeps World::Current() on the drawn world while a frame is drawn, since
// cameras and canvases look their world up through it.
struct CurrentWorld {
    World* previous;
    explicit CurrentWorld(World& w) : previous(World::Current()) { World::SetCurrent(&w); }
    ~CurrentWorld() { World::SetCurrent(previous); }
};

}  // namespace

Renderer::Renderer(World& world) : _world(world) {
    _meshProgram = std::make_unique<GlProgram>();
    _shapeProgram = std::make_unique<GlProgram>();
    std::string err;
    if (!_meshProgram->Build(GlShaders::MeshVertex(), GlShaders::MeshFragment(), err)) {
        _error = "mesh program: " + err;
    } else if (!_shapeProgram->Build(GlShaders::ShapeVertex(), GlShaders::ShapeFragment(), err)) {
        _error = "shape program: " + err;
    }
    if (!_error.empty()) {
        Debug::LogError("Renderer: " + _error);
        return;
    }
    _meshes = std::make_unique<GlMeshCache>();
    _textures = std::make_unique<GlTextureCache>();
    _batch = std::make_unique<ShapeBatch>();
    _board =
        std::make_unique<BoardPass>(*_meshProgram, *_shapeProgram, *_batch, *_meshes, *_textures);
    _ui = std::make_unique<UiPass>(*_shapeProgram, *_batch, *_textures,
                                   [this](const std::string& n) { return LookupRenderTexture(n); });
    _ready = true;
}

Renderer::~Renderer() = default;

void Renderer::OnRender() {
    if (!_autoRender) return;
    // A window keeps drawing whatever happens to one frame; say why once.
    if (!RenderFrame() && _frameError != _loggedFrameError) {
        Debug::LogError("Renderer: " + _frameError);
        _loggedFrameError = _frameError;
    }
}

unsigned Renderer::LookupRenderTexture(const std::string& name) const {
    auto it = _renderTargets.find(name);
    return it == _renderTargets.end() ? 0u : it->second->resolved.colorTexture();
}

void Renderer::DrawRenderTextures() {
    std::set<std::string> drawn;
    for (RenderTexture* rt : _world.FindObjectsOfType<RenderTexture>()) {
        if (!rt->IsDrawn() || !drawn.insert(rt->textureName).second) continue;
        int w = std::clamp(rt->width, 1, RenderTexture::MaxSide);
        int h = std::clamp(rt->height, 1, RenderTexture::MaxSide);
        auto& target = _renderTargets[rt->textureName];
        if (!target) target = std::make_unique<RenderTarget>();
        if (!target->multisampled.Ensure(w, h, _samples) || !target->resolved.Ensure(w, h, 0)) {
            Debug::LogError("Renderer: render texture \"" + rt->textureName + "\" not made");
            _renderTargets.erase(rt->textureName);
            continue;
        }
        target->lastUsed = _frame;
        glBindFramebuffer(GL_FRAMEBUFFER, target->multisampled.fbo());
        BoardPass::Target t;
        t.width = w;
        t.height = h;
        t.aspect = rt->aspect();
        t.clear = rt->clearColor;
        t.decorate = false;
        _board->Draw(_world, rt->GetComponent<Camera>(), t, _frame);
        target->multisampled.BlitTo(target->resolved.fbo(), w, h);
        ++_stats.renderTextures;
    }
    for (auto it = _renderTargets.begin(); it != _renderTargets.end();)
        if (_frame - it->second->lastUsed > kIdleTargetFrames)
            it = _renderTargets.erase(it);
        else
            ++it;
}

bool Renderer::RenderFrame() {
    _frameWidth = _frameHeight = 0;
    if (!_ready) {
        _frameError = _error;
        return false;
    }
    CurrentWorld current(_world);
    ++_frame;
    _stats = Stats{};
    _frameError.clear();
    int w = Screen::width(), h = Screen::height();
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    if (w > maxSide || h > maxSide) {
        _frameError = "a " + std::to_string(w) + "x" + std::to_string(h) +
                      " frame is larger than this GL driver draws (" + std::to_string(maxSide) +
                      " pixels a side)";
        return false;
    }
    UILayout::Rebuild(_world);

    DrawRenderTextures();

    if (!_scene.Ensure(w, h, _samples) || !_resolved.Ensure(w, h, 0)) {
        _frameError = "no " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer";
        Debug::LogError("Renderer: " + _frameError);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.fbo());
    BoardPass::Target t;
    t.width = w;
    t.height = h;
    Camera* cam = Camera::main();
    t.aspect = cam ? cam->aspect() : static_cast<float>(w) / static_cast<float>(h);
    BoardPassStats board = _board->Draw(_world, cam, t, _frame);
    _stats.meshes = board.meshes;
    _stats.shadows = board.shadows;
    _stats.sprites = board.sprites;
    _stats.lines = board.lines;
    _scene.BlitTo(_resolved.fbo(), w, h);

    GLuint target = _resolved.fbo();
    if (_output == Output::Window) {
        _resolved.BlitTo(0, w, h);
        target = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    _stats.graphics = _ui->Draw(_world, w, h, _frame);
    _frameWidth = w;
    _frameHeight = h;

    _meshes->Collect(_frame);
    _textures->Collect(_frame);
    return true;
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    std::vector<uint8_t> px;
    if (!_ready || _frameWidth <= 0) return px;
    px.resize(static_cast<size_t>(_frameWidth) * static_cast<size_t>(_frameHeight) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output == Output::Window ? 0 : _resolved.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return px;
}

Color Renderer::ReadPixel(int x, int y) const {
    if (!_ready || x < 0 || y < 0 || x >= _frameWidth || y >= _frameHeight) return Color::Clear();
    uint8_t p[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output == Output::Window ? 0 : _resolved.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace tanglo
