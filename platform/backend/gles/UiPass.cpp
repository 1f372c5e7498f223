// Everything is mapped through the node's own matrix (rect space to screen
// pixels), so scaled, rotated and punched widgets draw where touches find
// them. Light labels get a soft shadow under them, the usual casual-game
// treatment that keeps white text readable on any background.
#include "platform/backend/gles/UiPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/gles/FrameHash.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlTextureCache.h"
#include "platform/backend/gles/ShapeBatch.h"
#include "platform/backend/gles/ShapeLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"

namespace tanglo {

namespace {

// Distance-field weights: regular text is drawn a touch heavier than the
// font's own strokes, which read thin at phone sizes.
constexpr float kRegularWeight = 0.045f;
constexpr float kBoldWeight = 0.1f;

// Taking w as 1 applies the node's translation; the resulting w is dropped, so the matrix must be
// affine.
Vector3 Map(const Matrix4& m, Vector2 p) {
    return Vector3(m * Vector4(p.x, p.y, 0.f, 1.f));
}

// A quad over the rectangle [mn, mx] of the node's rect space.
ShapeQuad QuadOver(const Matrix4& m, Vector2 mn, Vector2 mx) {
    ShapeQuad q;
    q.corners = {Map(m, mn), Map(m, {mn.x, mx.y}), Map(m, mx), Map(m, {mx.x, mn.y})};
    Vector2 h = (mx - mn) * 0.5f;
    // Local coordinates are centred on the quad wherever it lies in the node: from (10, 20) to
    // (30, 30) they run from (-10, -5) to (10, 5).
    q.localMin = -h;
    q.localMax = h;
    return q;
}

// Screen pixels per rect unit, for a margin of about one pixel.
float PixelsPerUnit(const Matrix4& m) {
    // The first two columns' lengths are the node's scales. The smaller one wins so a margin is
    // wide enough on both axes: with scales 2 and 0.5, 1.5 pixels become 3 units. The floor avoids
    // dividing by zero for a node scaled to nothing.
    float sx = glm::length(Vector3(m[0])), sy = glm::length(Vector3(m[1]));
    return std::max(std::min(sx, sy), 1e-4f);
}

// The weights sum to 1: white gives 1, pure yellow 0.886 and pure red 0.299. DrawText compares
// this with its shadow threshold.
float Luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

// The batch is held by reference, so it must outlive the pass. The lookup may be empty;
// TextureNamed checks before calling it.
UiPass::UiPass(GlProgram& shape, ShapeBatch& batch, GlTextureCache& textures,
               RenderTextureLookup renderTextures)
    : _shape(shape),
      _batch(batch),
      _textures(textures),
      _renderTextures(std::move(renderTextures)) {}

// A render texture wins over a library texture of the same name. 0 means neither was found, and
// the callers then draw a plain shape.
GLuint UiPass::TextureNamed(const std::string& name, long frame) {
    if (_renderTextures)
        if (GLuint id = _renderTextures(name)) return id;
    if (auto t = TextureLibrary::Get(name)) return _textures.Get(t, frame);
    return 0;
}

// Gathers the frame's quads and hashes them without drawing, so the caller can decide whether
// Submit is needed. The result counts the graphics handed to a draw method, even those that added
// no quad, such as an empty text.
int UiPass::Prepare(World& world, long frame, FrameHash& hash) {
    _list.Clear();
    // Swapped before the clear, so the last frame's hashes stay available to ChangedGraphics.
    if (_explain) _lastGraphicHashes.swap(_graphicHashes);
    _graphicHashes.clear();
    int drawn = 0;
    for (Graphic* g : UIRaycaster::GraphicsInDrawOrder(world)) {
        if (!g->IsVisible()) continue;
        // Marks where this graphic's quads begin, so its own hash covers just them.
        size_t first = _list.size();
        auto clip = RectMask2D::ScreenClip(g->node());
        // A clip without area hides the graphic completely; it is neither recorded nor counted.
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        _list.SetClip(clip);
        if (auto* img = dynamic_cast<Image*>(g))
            DrawImage(*img, frame);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            DrawRawImage(*raw, frame);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, frame);
        else
            continue;
        ++drawn;
        if (_explain) {
            FrameHash own;
            _list.HashRange(first, _list.size(), own);
            _graphicHashes.emplace_back(g->node().name(), own.value());
        }
    }
    _list.HashInto(hash);
    hash.AddValue(drawn);
    return drawn;
}

// Draws what the last Prepare recorded. The list's order decides what lies on top, so depth
// testing is off, and culling is off because a mirrored node reverses its quads' winding. Both are
// still off on return.
void UiPass::Submit(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin at the bottom-left and y up. The deep z range keeps
    // nodes that are tilted or moved in z from being cut off.
    Matrix4 pixels = glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height),
                                -1000.f, 1000.f);
    _batch.Begin(_shape, pixels);
    _list.PlayInto(_batch);
    _batch.End();
    glDisable(GL_BLEND);
}

// Compares the last two prepared frames by position, not by name, so an inserted graphic makes
// those after it count as changed too: A B C becoming A X B C lists X, B and C. A position that is
// gone gives its old name. The text stops growing once past 200 characters.
std::string UiPass::ChangedGraphics() const {
    std::string out;
    size_t n = std::max(_graphicHashes.size(), _lastGraphicHashes.size());
    for (size_t i = 0; i < n; ++i) {
        bool had = i < _lastGraphicHashes.size(), has = i < _graphicHashes.size();
        if (had && has && _lastGraphicHashes[i] == _graphicHashes[i]) continue;
        out += " " + (has ? _graphicHashes[i].first : _lastGraphicHashes[i].first);
        if (out.size() > 200) break;
    }
    return out;
}

// Prepares and submits in one go, for a caller that draws regardless of whether anything changed.
int UiPass::Draw(World& world, int width, int height, long frame) {
    FrameHash unused;
    int drawn = Prepare(world, frame, unused);
    Submit(width, height);
    return drawn;
}

// Settles the rectangle first, then picks either a shape id or a texture, and records one quad. An
// explicit shape name comes before the sprite, and a sprite name is tried as a shape before it is
// tried as a texture.
void UiPass::DrawImage(Image& image, long frame) {
    Rect r = image.rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    Matrix4 m = image.node().localToWorldMatrix();
    const Sprite& sprite = image.sprite();
    Vector2 mn = r.min(), mx = r.max();
    if (image.preserveAspect() && sprite.size.x > 0 && sprite.size.y > 0) {
        // Shrinks the longer side around the centre. A 2:1 sprite in a 300 x 100 rectangle covers
        // 200 x 100; in a 100 x 100 one it covers 100 x 50.
        float want = sprite.size.x / sprite.size.y, have = r.width / r.height;
        Vector2 c = r.center(), h = r.size() * 0.5f;
        if (have > want)
            h.x = h.y * want;
        else
            h.y = h.x / want;
        mn = c - h;
        mx = c + h;
    }
    ShapeQuad q = QuadOver(m, mn, mx);
    Vector2 half = (mx - mn) * 0.5f;
    q.color = image.DrawColor();
    // Other types keep the quad's default method of -1, which lets the batch use the simple
    // program.
    if (image.type() == ImageType::Filled)
        q.fill = {static_cast<float>(image.fillMethod()), image.fillAmount(),
                  static_cast<float>(image.fillOrigin()), image.fillClockwise() ? 1.f : 0.f};

    std::optional<int> id;
    GLuint tex = 0;
    const std::string& shape = image.shape();
    if (!shape.empty()) {
        id = ShapeLibrary::Find(shape);
        // The insert succeeds once per name, so a missing one is logged once and not every frame.
        if (!id && _missing.insert(shape).second)
            Debug::LogWarning("Renderer: no shape named \"" + shape +
                              "\"; drawing a rounded rectangle");
        if (!id) id = ShapeLibrary::RoundedRect;
    } else if (!sprite.name.empty()) {
        id = ShapeLibrary::Find(sprite.name);
        if (!id) {
            tex = TextureNamed(sprite.name, frame);
            if (!tex) {
                if (_missing.insert(sprite.name).second)
                    Debug::LogWarning("Renderer: no sprite named \"" + sprite.name +
                                      "\"; drawing its colour");
                id = ShapeLibrary::RoundedRect;
            }
        }
    } else {
        id = ShapeLibrary::Rect;  // an image without a sprite is a plain panel
    }

    if (id) {
        float p0 = 0, p1 = 0;
        switch (*id) {
            case ShapeLibrary::RoundedRect:
                // Without a radius of its own, a 200 x 80 image gets a quarter of its shorter half
                // side, 10 units.
                p0 = image.shapeParam("cornerRadius", std::min(half.x, half.y) * 0.25f);
                break;
            case ShapeLibrary::Ring:
                p0 = image.shapeParam("thickness", 0.f);
                break;
            case ShapeLibrary::Star:
                p0 = image.shapeParam("points", 5.f);
                p1 = image.shapeParam("innerRadius", 0.5f);
                break;
            default:
                break;
        }
        float outline = image.shapeParam("outline", ShapeLibrary::OutlinedByDefault(*id)
                                                        ? 0.05f * std::min(half.x, half.y)
                                                        : 0.f);
        float lip = image.shapeParam("lip", 0.f);
        q.shape = {static_cast<float>(*id), half.x, half.y, p0};
        q.params = {p1, 0.f, outline, lip};
        // The list keeps its texture from one graphic to the next, so a shape has to set it back
        // to 0.
        _list.SetTexture(0);
    } else {
        q.shape = {static_cast<float>(ShapeLibrary::TextureQuad), half.x, half.y, 0.f};
        _list.SetTexture(tex);
    }
    // About 1.5 screen pixels: at 3 pixels per unit the margin is 0.5 units. The half sizes in
    // q.shape stay those of the rectangle before growing, so the shape keeps its size.
    _list.Add(q.Grown(1.5f / PixelsPerUnit(m)));
}

// Unlike DrawImage, it looks up textures only, never shape names, and does not grow the quad.
// Without a texture it draws a plain rectangle in the image's colour.
void UiPass::DrawRawImage(RawImage& image, long frame) {
    Rect r = image.rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    Matrix4 m = image.node().localToWorldMatrix();
    ShapeQuad q = QuadOver(m, r.min(), r.max());
    q.color = image.DrawColor();
    Vector2 half = r.size() * 0.5f;
    GLuint tex = image.texture().empty() ? 0 : TextureNamed(image.texture(), frame);
    if (!tex && !image.texture().empty() && _missing.insert(image.texture()).second)
        Debug::LogWarning("Renderer: no texture named \"" + image.texture() + "\"");
    if (tex) {
        // Picks a part of the texture: from (0.5, 0) to (1, 1) shows its right half.
        const Rect& uv = image.uvRect();
        q.uvMin = uv.min();
        q.uvMax = uv.max();
        q.shape = {static_cast<float>(ShapeLibrary::TextureQuad), half.x, half.y, 0.f};
    } else {
        q.shape = {static_cast<float>(ShapeLibrary::Rect), half.x, half.y, 0.f};
    }
    _list.SetTexture(tex);
    _list.Add(q);
}

// Lays the text out afresh in rect units, then records one quad per glyph, with a second one
// beneath it for light glyphs. Without text or a default atlas nothing is recorded.
void UiPass::DrawText(Text& text, long frame) {
    if (text.text().empty()) return;
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas) return;
    Rect r = text.rectTransform().rect();
    Matrix4 m = text.node().localToWorldMatrix();
    Color color = text.DrawColor();
    TextLayoutResult laid =
        TextLayout::Layout(*atlas, text.text(), text.richText(),
                           static_cast<float>(text.fontSize()), r, text.alignment(), color);
    const auto& pages = atlas->pages();
    auto emit = [&](const LaidGlyph& g, Vector2 shift, const Color& c, float extraWeight,
                    float soft) {
        Vector2 mn = g.min + shift, mx = g.max + shift;
        ShapeQuad q = QuadOver(m, mn, mx);
        if (g.italic) {
            // Subtracting the mapped origin leaves a pure direction along the node's x axis. Only
            // the upper corners move, so a glyph 40 units high leans by 8.
            Vector3 lean = Map(m, {(mx.y - mn.y) * 0.2f, 0.f}) - Map(m, {0.f, 0.f});
            q.corners[1] += lean;
            q.corners[2] += lean;
        }
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.color = c;
        float weight = (g.bold ? kBoldWeight : kRegularWeight) + extraWeight;
        q.shape = {static_cast<float>(ShapeLibrary::Glyph), 0, 0, weight};
        q.params = {soft, 0, 0, 0};
        _list.Add(q);
    };
    // All shadows go down before the first face, so no glyph's shadow darkens its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        for (const LaidGlyph& g : laid.glyphs) {
            if (g.page < 0 || static_cast<size_t>(g.page) >= pages.size()) continue;
            _list.SetTexture(_textures.Get(pages[static_cast<size_t>(g.page)], frame));
            if (pass == 0) {
                // Judged per glyph, as rich text can mix colours: white casts a shadow, pure red
                // at 0.299 does not.
                if (Luminance(g.color) < 0.6f || g.color.a <= 0.f) continue;
                // The shadow fades with its glyph: at alpha 0.5 it has alpha 0.14.
                Color shadow{0.1f, 0.08f, 0.2f, 0.28f * g.color.a};
                // Rect space has y up, so the negative shift moves the shadow down, by 3 units at
                // font size 50. It is also slightly heavier and softer than the face.
                emit(g, {0.f, -0.06f * g.fontSize}, shadow, 0.02f, 0.06f);
            } else {
                emit(g, {0.f, 0.f}, g.color, 0.f, 0.f);
            }
        }
    }
}

}  // namespace tanglo
