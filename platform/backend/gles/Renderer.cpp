// The board is drawn multisampled and resolved into a plain framebuffer;
// the UI's shapes and glyphs smooth their own edges, so they go straight
// onto the resolved picture (or the window) without the extra samples.
#include "platform/backend/gles/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "platform/backend/gles/FrameHash.h"
#include "platform/backend/gles/GlMeshCache.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlShaders.h"
#include "platform/backend/gles/GlTextureCache.h"
#include "platform/backend/gles/ProgramCache.h"
#include "platform/backend/gles/ShapeBatch.h"
#include "platform/backend/gles/UiPass.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UILayout.h"

namespace tanglo {

namespace {

// Frames a render texture may go undrawn before its framebuffer is freed.
constexpr long kIdleTargetFrames = 120;
// Still pictures drawn at most in one frame.
constexpr int kStillsPerFrame = 2;

// Keeps World::Current() on the drawn world while a frame is drawn, since
// cameras and canvases look their world up through it.
struct CurrentWorld {
    World* previous;
    explicit CurrentWorld(World& w) : previous(World::Current()) { World::SetCurrent(&w); }
    ~CurrentWorld() { World::SetCurrent(previous); }
};

}  // namespace

struct Renderer::RenderTarget {
    GlFramebuffer multisampled, resolved;
    long lastUsed = 0;
    BoardPass::Target target;
    BoardPass::Frame frame;
    // What a still picture was drawn for: redrawn when either changes.
    Ref<RenderTexture> drawnFor;
    int drawnVersion = -1;
};

Renderer::Renderer(World& world)
    : _world(world), _boardFrame(std::make_unique<BoardPass::Frame>()) {
    const char* explain = std::getenv("TANGLO_EXPLAIN_REDRAWS");
    _explainRedraws = explain && *explain && std::string(explain) != "0";
    _meshProgram = std::make_unique<GlProgram>();
    _shapeProgram = std::make_unique<GlProgram>();
    std::string err;
    ProgramCache cache(ProgramCache::DefaultDirectory());
    if (!_meshProgram->Build(GlShaders::MeshVertex(), GlShaders::MeshFragment(), err, &cache)) {
        _error = "mesh program: " + err;
    } else if (!_shapeProgram->Build(GlShaders::ShapeVertex(), GlShaders::ShapeFragment(), err,
                                     &cache)) {
        _error = "shape program: " + err;
    } else {
        // The same shader with only its plain shapes, for most UI pixels.
        // Without it everything goes through the full program, as before.
        std::string simple = GlShaders::ShapeFragment();
        simple.insert(simple.find('\n') + 1, "#define SIMPLE_SHAPES 1\n");
        _simpleShapeProgram = std::make_unique<GlProgram>();
        if (!_simpleShapeProgram->Build(GlShaders::ShapeVertex(), simple.c_str(), err, &cache)) {
            Debug::LogWarning("Renderer: simple shape program: " + err);
            _simpleShapeProgram.reset();
        }
        _copyProgram = std::make_unique<GlProgram>();
        if (!_copyProgram->Build(GlShaders::CopyVertex(), GlShaders::CopyFragment(), err, &cache)) {
            Debug::LogWarning("Renderer: copy program: " + err);
            _copyProgram.reset();
        } else {
            glGenVertexArrays(1, &_copyVao);
        }
    }
    if (!_error.empty()) {
        Debug::LogError("Renderer: " + _error);
        return;
    }
    _meshes = std::make_unique<GlMeshCache>();
    _textures = std::make_unique<GlTextureCache>();
    _batch = std::make_unique<ShapeBatch>();
    _batch->SetSimpleProgram(_simpleShapeProgram.get());
    _board =
        std::make_unique<BoardPass>(*_meshProgram, *_shapeProgram, *_batch, *_meshes, *_textures);
    _ui = std::make_unique<UiPass>(*_shapeProgram, *_batch, *_textures,
                                   [this](const std::string& n) { return LookupRenderTexture(n); });
    _ui->SetExplain(_explainRedraws);
    _ready = true;
}

Renderer::~Renderer() {
    if (_copyVao) glDeleteVertexArrays(1, &_copyVao);
    // Nothing of ours stays bound: a program deleted while current lives on
    // until it is unbound, and whoever draws next and puts the current one
    // back (the debug overlay does) would name a program that is gone.
    if (_ready) glUseProgram(0);
}

void Renderer::OnRender() {
    if (!_autoRender) return;
    // A window keeps drawing whatever happens to one frame; say why once.
    if (!RenderFrameIfChanged() && _frameError != _loggedFrameError) {
        Debug::LogError("Renderer: " + _frameError);
        _loggedFrameError = _frameError;
    }
}

unsigned Renderer::LookupRenderTexture(const std::string& name) const {
    auto it = _renderTargets.find(name);
    return it == _renderTargets.end() ? 0u : it->second->resolved.colorTexture();
}

void Renderer::PrepareRenderTextures(FrameHash& hash) {
    _preparedTextures.clear();
    std::set<std::string> drawn;
    int stills = 0;
    _stillsPending = false;
    for (RenderTexture* rt : _world.FindObjectsOfType<RenderTexture>()) {
        if (!rt->IsDrawn() || !drawn.insert(rt->textureName).second) continue;
        int w = std::clamp(rt->width, 1, RenderTexture::MaxSide);
        int h = std::clamp(rt->height, 1, RenderTexture::MaxSide);
        auto& target = _renderTargets[rt->textureName];
        if (!target) target = std::make_unique<RenderTarget>();
        if (StillIsCurrent(*target, *rt)) {
            target->lastUsed = _frame;
            continue;
        }
        // A batch of stills (every shop thumbnail at start) is spread over
        // a few frames, so no one frame pays for them all.
        if (rt->still && ++stills > kStillsPerFrame) {
            _stillsPending = true;
            target->lastUsed = _frame;
            continue;
        }
        if (!target->multisampled.Ensure(w, h, _samples) || !target->resolved.Ensure(w, h, 0)) {
            Debug::LogError("Renderer: render texture \"" + rt->textureName + "\" not made");
            _renderTargets.erase(rt->textureName);
            continue;
        }
        target->lastUsed = _frame;
        BoardPass::Target& t = target->target;
        t.width = w;
        t.height = h;
        t.aspect = rt->aspect();
        t.clear = rt->clearColor;
        t.decorate = false;
        hash.AddString(rt->textureName);
        hash.AddValue(target->resolved.colorTexture());
        _board->Prepare(_world, rt->GetComponent<Camera>(), t, _frame, target->frame, hash);
        _preparedTextures.push_back({target.get(), w, h, rt, rt->version()});
    }
    for (auto it = _renderTargets.begin(); it != _renderTargets.end();)
        if (_frame - it->second->lastUsed > kIdleTargetFrames)
            it = _renderTargets.erase(it);
        else
            ++it;
}

void Renderer::SubmitRenderTextures() {
    for (const PreparedTexture& p : _preparedTextures) {
        glBindFramebuffer(GL_FRAMEBUFFER, p.target->multisampled.fbo());
        _board->Submit(p.target->frame, p.target->target, _frame);
        p.target->multisampled.BlitTo(p.target->resolved.fbo(), p.width, p.height);
        p.target->drawnFor = p.source;
        p.target->drawnVersion = p.version;
        ++_stats.renderTextures;
    }
}

void Renderer::ExplainRedraw(const std::array<uint64_t, 4>& parts, bool uploaded) const {
    static const char* const kNames[] = {"size", "render textures", "board", "UI"};
    std::string why;
    if (!_haveSignature) why = " first frame or invalidated";
    for (size_t i = 0; i < parts.size(); ++i)
        if (_haveSignature && parts[i] != _partSignatures[i]) why += std::string(" ") + kNames[i];
    if (_haveSignature && parts[3] != _partSignatures[3])
        why += " (" + _ui->ChangedGraphics() + " )";
    if (uploaded) why += " uploads";
    Debug::LogWarning("Renderer: frame " + std::to_string(_frame) + " drawn for" + why);
}

bool Renderer::StillIsCurrent(const RenderTarget& target, const RenderTexture& rt) {
    int w = std::clamp(rt.width, 1, RenderTexture::MaxSide);
    int h = std::clamp(rt.height, 1, RenderTexture::MaxSide);
    return rt.still && target.drawnFor.Get() == &rt && target.drawnVersion == rt.version() &&
           target.resolved.width() == w && target.resolved.height() == h;
}

bool Renderer::RenderFrame() {
    return DrawFrame(false);
}

bool Renderer::RenderFrameIfChanged() {
    return DrawFrame(true);
}

bool Renderer::DrawFrame(bool onlyIfChanged) {
    _frameWidth = _frameHeight = 0;
    _drewLast = _boardKeptLast = false;
    if (!_ready) {
        _frameError = _error;
        _haveSignature = false;
        return false;
    }
    CurrentWorld current(_world);
    ++_frame;
    _frameError.clear();
    int w = Screen::width(), h = Screen::height();
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    if (w > maxSide || h > maxSide) {
        _frameError = "a " + std::to_string(w) + "x" + std::to_string(h) +
                      " frame is larger than this GL driver draws (" + std::to_string(maxSide) +
                      " pixels a side)";
        _haveSignature = false;
        return false;
    }
    UILayout::Rebuild(_world);

    // Everything is gathered before anything is drawn, so an unchanged
    // frame costs the gathering only.
    uint64_t uploadsBefore = _meshes->uploads() + _textures->uploads();
    // One hash per part, so a frame drawn again can say what changed.
    FrameHash parts[4];
    parts[0].AddValue(w);
    parts[0].AddValue(h);
    parts[0].AddValue(_samples);
    parts[0].AddValue(_output);
    PrepareRenderTextures(parts[1]);
    BoardPass::Target& t = _boardTarget;
    t = BoardPass::Target{};
    t.width = w;
    t.height = h;
    Camera* cam = Camera::main();
    t.aspect = cam ? cam->aspect() : static_cast<float>(w) / static_cast<float>(h);
    _board->Prepare(_world, cam, t, _frame, *_boardFrame, parts[2]);
    int graphics = _ui->Prepare(_world, _frame, parts[3]);
    bool uploaded = _meshes->uploads() + _textures->uploads() != uploadsBefore;
    FrameHash hash;
    std::array<uint64_t, 4> partValues{};
    for (size_t i = 0; i < partValues.size(); ++i) {
        partValues[i] = parts[i].value();
        hash.AddValue(partValues[i]);
    }
    bool same = _haveSignature && !uploaded && hash.value() == _signature;
    if (_explainRedraws && onlyIfChanged && !same) ExplainRedraw(partValues, uploaded);
    // Only the UI changed (a pulsing hint over a still board): the board
    // picture kept from the last frame is laid down again instead of drawn.
    bool boardKept =
        onlyIfChanged && _haveSignature && _boardLayerKept && !uploaded &&
        _output == Output::Window &&
        std::equal(partValues.begin(), partValues.begin() + 3, _partSignatures.begin());
    _partSignatures = partValues;

    if (onlyIfChanged && same) {
        _frameWidth = w;
        _frameHeight = h;
        return true;
    }

    if (!boardKept) {
        _boardLayerKept = false;
        if (!_scene.Ensure(w, h, _samples) || !_resolved.Ensure(w, h, 0)) {
            _frameError = "no " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer";
            Debug::LogError("Renderer: " + _frameError);
            _haveSignature = false;
            return false;
        }
        _stats = Stats{};
        SubmitRenderTextures();
        glBindFramebuffer(GL_FRAMEBUFFER, _scene.fbo());
        BoardPassStats board = _board->Submit(*_boardFrame, t, _frame);
        _stats.meshes = board.meshes;
        _stats.shadows = board.shadows;
        _stats.sprites = board.sprites;
        _stats.lines = board.lines;
        _scene.BlitTo(_resolved.fbo(), w, h);
    }

    GLuint target = _resolved.fbo();
    if (_output == Output::Window) {
        CopyToWindow(w, h);
        target = _windowFramebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    _ui->Submit(w, h);
    _stats.graphics = graphics;
    _frameWidth = w;
    _frameHeight = h;
    _signature = hash.value();
    _haveSignature = true;
    _drewLast = true;
    // Offscreen the UI lands on the resolved board picture itself.
    _boardLayerKept = _output == Output::Window;
    _boardKeptLast = boardKept;

    _meshes->Collect(_frame);
    _textures->Collect(_frame);
    return true;
}

// Drawn rather than blitted: a browser page without alpha stops showing
// what is blitted into it once the page has been hidden and shown again
// (the UI drawn after it still shows, over black), and a drawn copy does not
// depend on that.
void Renderer::CopyToWindow(int width, int height) {
    if (!_copyProgram) {
        _resolved.BlitTo(_windowFramebuffer, width, height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _windowFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _copyProgram->Use();
    _copyProgram->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _resolved.colorTexture());
    glBindVertexArray(_copyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::SetSimpleShapes(bool on) {
    if (_batch) _batch->SetSimpleProgram(on ? _simpleShapeProgram.get() : nullptr);
    _haveSignature = false;
}

unsigned Renderer::outputFramebuffer() const {
    return _output == Output::Window ? 0u : _resolved.fbo();
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    std::vector<uint8_t> px;
    if (!_ready || _frameWidth <= 0) return px;
    px.resize(static_cast<size_t>(_frameWidth) * static_cast<size_t>(_frameHeight) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      _output == Output::Window ? _windowFramebuffer : _resolved.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return px;
}

Color Renderer::ReadPixel(int x, int y) const {
    if (!_ready || x < 0 || y < 0 || x >= _frameWidth || y >= _frameHeight) return Color::Clear();
    uint8_t p[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      _output == Output::Window ? _windowFramebuffer : _resolved.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace tanglo
