// The background is whatever lies behind every other mesh (the ground): it
// is drawn first so the pieces' shadows can be laid on it with the stencil
// keeping overlapping shadows from darkening twice.
#include "platform/backend/gles/BoardPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/backend/gles/FrameHash.h"
#include "platform/backend/gles/GlMeshCache.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlTextureCache.h"
#include "platform/backend/gles/ShapeBatch.h"
#include "platform/backend/gles/ShapeLibrary.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"

namespace tanglo {

namespace {

// World units of bevel on the pieces' walls, and how far a piece one unit
// above the ground throws its shadow.
constexpr float kSkirt = 0.03f;
// Right and down, away from the light that Prepare puts at the upper left of the view; the two
// have to agree, so change them together.
const Vector2 kShadowOffset{0.05f, -0.07f};
// Sprites are drawn in a square of this many shape units.
constexpr float kSpriteUnits = 100.f;

}  // namespace

// Only references are kept, so the programs, the batch and both caches must outlive the pass.
BoardPass::BoardPass(GlProgram& mesh, GlProgram& shape, ShapeBatch& batch, GlMeshCache& meshes,
                     GlTextureCache& textures)
    : _mesh(mesh), _shape(shape), _batch(batch), _meshes(meshes), _textures(textures) {}

// orthographicSize is half the view's height: size 5 at aspect 1.6 shows 10 units by 16.
// fieldOfView is in degrees and measured vertically.
Matrix4 BoardPass::Projection(const Camera& cam, float aspect) {
    if (cam.orthographic) {
        float h = cam.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, cam.nearClipPlane, cam.farClipPlane);
    }
    return glm::perspective(glm::radians(cam.fieldOfView), aspect, cam.nearClipPlane,
                            cam.farClipPlane);
}

// Uniforms stay in the program from one mesh to the next, so each is set on every call, with a
// default when there is no material: white, no texture, scale 1, offset 0, metallic 0, gloss 0.45.
void BoardPass::BindMaterial(const Material* m, long frame) {
    Color c = m ? m->color() : Color::White();
    _mesh.Set("uColor", c);
    GLuint tex = 0;
    if (m && !m->mainTexture().empty()) {
        auto t = TextureLibrary::Get(m->mainTexture());
        // insert().second is true only the first time a name goes in, so a missing texture is
        // logged once per pass object and not once per frame.
        if (!t && _missingTextures.insert(m->mainTexture()).second)
            Debug::LogWarning("Renderer: no texture named \"" + m->mainTexture() +
                              "\"; drawing the plain colour");
        tex = _textures.Get(t, frame);
    }
    _mesh.Set("uHasTexture", tex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    Vector2 s = m ? m->mainTextureScale() : Vector2(1.f),
            o = m ? m->mainTextureOffset() : Vector2(0.f);
    _mesh.Set("uTexST", Vector4(s.x, s.y, o.x, o.y));
    float metallic = m ? std::clamp(m->GetFloat("_Metallic"), 0.f, 1.f) : 0.f;
    _mesh.Set("uMetallic", metallic);
    // The material's own gloss wins. Without one, a mesh whose texture was bound gets 0.8 and a
    // plain one 0.45.
    float gloss =
        m && m->HasFloat("_Glossiness") ? m->GetFloat("_Glossiness") : (tex ? 0.8f : 0.45f);
    _mesh.Set("uGloss", std::clamp(gloss, 0.f, 1.f));
}

void BoardPass::BindOverlay(const MeshOverlay& o) {
    int cells = std::clamp(o.bandCells, 1, MeshOverlay::MaxBandCells);
    bool bands = o.bands != 0 && o.length > 0 && o.bandPeriod > 0;
    // Bits past the cell count are dropped: with 4 cells the mask is 15, so bands 0b110101 become
    // 0b0101. Zero turns the bands off, as happens when the length or the period is not positive.
    _mesh.Set("uBands", bands ? static_cast<int>(o.bands & ((1u << cells) - 1)) : 0);
    _mesh.Set("uBandCells", cells);
    _mesh.Set("uBandPeriod", o.bandPeriod > 0 ? o.bandPeriod : 1.f);
    _mesh.Set("uBandLength", std::max(o.length, 0.f));
    _mesh.Set("uHatch", o.hatch ? 1 : 0);
}

// Prepare and Submit in one go, with a frame and a hash that are thrown away. A caller that wants
// to skip unchanged pictures or reuse the lists calls the two halves itself.
BoardPassStats BoardPass::Draw(World& world, const Camera* cam, const Target& target, long frame) {
    Frame f;
    FrameHash unused;
    Prepare(world, cam, target, frame, f, unused);
    return Submit(f, target, frame);
}

// Clearing the lists first lets one Frame serve again and again. Afterwards it holds bare pointers
// to renderers and materials, so Submit must run before the world destroys or changes them.
void BoardPass::Prepare(World& world, const Camera* cam, const Target& target, long frame, Frame& f,
                        FrameHash& hash) {
    f.items.clear();
    f.seeThrough.clear();
    f.flats.clear();
    f.flatQuads.Clear();
    f.groundDepth = 0;
    f.hasBackground = false;
    f.sprites = f.lines = 0;
    f.hasCamera = cam != nullptr;
    if (cam) {
        f.viewProj = Projection(*cam, target.aspect) * cam->worldToCameraMatrix();
        f.camPos = cam->node().position();
        f.forward = Normalized(cam->node().forward());
        f.right = Normalized(cam->node().right());
        const Vector3 up = Normalized(cam->node().up());
        f.toViewer = -f.forward;
        // The light is fixed to the camera, not to the world. With right +x, up +y and forward +z
        // the sum is (-0.42, 0.5, -1), which normalizes to about (-0.35, 0.42, -0.84).
        f.toLight = Normalized(-0.42f * f.right + 0.5f * up + 1.0f * f.toViewer);

        // The order matters: collecting needs camPos and forward from above, Sort stores pointers
        // into items and so must follow the last push_back, and CollectFlatQuads turns the flats
        // into quads in their sorted order.
        CollectMeshes(world, f, frame);
        FindBackground(f);
        CollectFlats(world, f);
        Sort(f);
        CollectFlatQuads(f, frame);
    }
    HashFrame(f, target, hash);
}

// Everything Submit reads from the frame, the pieces' materials and the
// target: the same hash means the same picture.
void BoardPass::HashFrame(const Frame& f, const Target& target, FrameHash& hash) {
    // Fields go in one at a time because AddValue hashes raw bytes; a whole struct could bring in
    // padding, and equal frames would then hash differently.
    hash.AddValue(target.width);
    hash.AddValue(target.height);
    hash.AddValue(target.aspect);
    hash.AddValue(target.clear);
    hash.AddValue(target.decorate);
    hash.AddValue(f.hasCamera);
    // Without a camera Submit only clears, so nothing further can change the picture.
    if (!f.hasCamera) return;
    hash.AddValue(f.viewProj);
    hash.AddValue(f.camPos);
    hash.AddValue(f.forward);
    hash.AddValue(f.toLight);
    hash.AddValue(f.groundDepth);
    hash.AddValue(f.hasBackground);
    hash.AddValue(f.items.size());
    for (const MeshItem& it : f.items) {
        // GL may hand out a deleted vertex array's name again, so the name alone would not tell
        // two meshes apart; the entry's hash goes in beside it.
        hash.AddValue(it.gpu->vao);
        hash.AddValue(it.gpu->hash);
        hash.AddValue(it.model);
        // SubmitMesh works out the bevel width from this scale, apart from the model matrix.
        hash.AddValue(it.renderer->node().lossyScale());
        hash.AddValue(it.background);
        hash.AddValue(it.transparent);
        hash.AddValue(it.overlay.bands);
        hash.AddValue(it.overlay.bandCells);
        hash.AddValue(it.overlay.bandPeriod);
        hash.AddValue(it.overlay.length);
        hash.AddValue(it.overlay.hatch);
        const Material* m = it.material;
        hash.AddValue(m != nullptr);
        if (!m) continue;
        hash.AddValue(m->color());
        hash.AddString(m->mainTexture());
        // New pixels under an unchanged name would go unnoticed by the name alone, hence the
        // version.
        if (!m->mainTexture().empty())
            if (auto t = TextureLibrary::Get(m->mainTexture())) hash.AddValue(t->version());
        hash.AddValue(m->mainTextureScale());
        hash.AddValue(m->mainTextureOffset());
        hash.AddValue(m->GetFloat("_Metallic"));
        // Whether the value exists counts too, since BindMaterial picks another gloss when it is
        // absent.
        bool hasGloss = m->HasFloat("_Glossiness");
        hash.AddValue(hasGloss);
        if (hasGloss) hash.AddValue(m->GetFloat("_Glossiness"));
    }
    hash.AddValue(f.seeThrough.size());
    // The index is hashed, not the address, which may differ between frames that look the same. A
    // pointer to the third item gives 2.
    for (const MeshItem* it : f.seeThrough) hash.AddValue(it - f.items.data());
    f.flatQuads.HashInto(hash);
}

// The steps lean on each other's GL state: SubmitFlats uses the depth test that SubmitMeshes
// turned on, and SubmitVignette the blending that SubmitFlats turned on.
BoardPassStats BoardPass::Submit(const Frame& f, const Target& target, long frame) {
    BoardPassStats stats;
    Clear(target);
    if (!f.hasCamera) return stats;
    SubmitMeshes(f, target, frame, stats);
    SubmitFlats(f);
    stats.sprites = f.sprites;
    stats.lines = f.lines;
    if (target.decorate && f.hasBackground) SubmitVignette(target);
    // SubmitFlats leaves depth writes off and blending on; they are put back for whatever draws
    // next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

void BoardPass::Clear(const Target& target) {
    glViewport(0, 0, target.width, target.height);
    // glClear obeys the scissor box and the depth and stencil masks, so state left by other
    // drawing is reset first; otherwise parts of the old frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(target.clear.r, target.clear.g, target.clear.b, target.clear.a);
    glClearDepthf(1.f);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void BoardPass::CollectMeshes(World& world, Frame& f, long frame) {
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->enabled() || !filter->mesh()) continue;
        const auto& mesh = filter->mesh();
        const GlMeshCache::Entry* gpu = _meshes.Get(mesh, frame);
        // Items therefore always have a GPU entry, which HashFrame and SubmitMesh use without
        // checking. The item also shares ownership of the mesh, keeping its bounds readable until
        // the frame is cleared.
        if (!gpu) continue;
        MeshItem it{
            r, r->drawnMaterial(), gpu, mesh, r->node().localToWorldMatrix(), 0, 0, 0, false, false,
            {}};
        float lo = 1e30f, hi = -1e30f;
        // The three bits of k pick a corner of the bounds: k = 5 is max x, min y, max z. Each
        // corner is moved to the world and measured from the camera along the view, so minZ and
        // maxZ are view depths, right for turned meshes too.
        for (int k = 0; k < 8; ++k) {
            Vector3 c{(k & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                      (k & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                      (k & 4) ? mesh->boundsMax.z : mesh->boundsMin.z};
            Vector3 w = Vector3(it.model * Vector4(c, 1.f));
            float d = glm::dot(w - f.camPos, f.forward);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        it.minZ = lo;
        it.maxZ = hi;
        it.depth = 0.5f * (lo + hi);
        // Only the material's colour decides this; alpha inside a texture does not make a mesh
        // see-through. A mesh with no material counts as opaque.
        it.transparent = it.material && it.material->color().a < 0.999f;
        it.overlay = r->overlay;
        f.items.push_back(it);
    }
}

// A lone mesh has nothing in front of it, so it is never the background and gets no shadows or
// vignette.
void BoardPass::FindBackground(Frame& f) {
    auto& items = f.items;
    if (items.size() < 2) return;
    // A mesh is background when no other reaches more than 0.001 past its near side. Ground from
    // 10 to 10.2 passes with a piece ending at 10, but not with one ending at 10.05. See-through
    // meshes cannot be ground, yet they still count as the others. The work grows with the square
    // of the item count.
    for (auto& a : items) {
        if (a.transparent) continue;
        bool behindAll = true;
        for (auto& b : items)
            if (&a != &b && b.maxZ > a.minZ + 1e-3f) {
                behindAll = false;
                break;
            }
        a.background = behindAll;
    }
    // Everything behind everything cannot all be background.
    if (std::all_of(items.begin(), items.end(), [](auto& i) { return i.background; }))
        for (auto& i : items) i.background = false;
    // With several background meshes the nearest face is taken. hasBackground doubles as the mark
    // of the first one found, so the initial 0 never enters the minimum.
    for (auto& i : items)
        if (i.background) {
            f.groundDepth = f.hasBackground ? std::min(f.groundDepth, i.minZ) : i.minZ;
            f.hasBackground = true;
        }
}

// Each flat gets a single depth, a sprite at its node's position and a line at the mean of its
// points, so flats that cross in depth are ordered as wholes.
void BoardPass::CollectFlats(World& world, Frame& f) {
    for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
        if (s->IsVisible())
            f.flats.push_back({glm::dot(s->node().position() - f.camPos, f.forward), s, nullptr});
    for (LineRenderer* l : world.FindObjectsOfType<LineRenderer>())
        if (l->IsVisible()) {
            auto pts = l->WorldPositions();
            Vector3 mid{0.f};
            for (auto& p : pts) mid += p;
            mid /= static_cast<float>(pts.size());
            f.flats.push_back({glm::dot(mid - f.camPos, f.forward), nullptr, l});
        }
}

void BoardPass::Sort(Frame& f) {
    for (const auto& it : f.items)
        if (it.transparent) f.seeThrough.push_back(&it);
    std::sort(f.seeThrough.begin(), f.seeThrough.end(),
              [](auto* a, auto* b) { return a->depth > b->depth; });
    // Stable, so flats at equal depth keep the order of collection: sprites first, then lines over
    // them.
    std::stable_sort(f.flats.begin(), f.flats.end(),
                     [](const FlatItem& a, const FlatItem& b) { return a.depth > b.depth; });
}

void BoardPass::SubmitMeshes(const Frame& f, const Target& target, long frame,
                             BoardPassStats& stats) {
    _mesh.Use();
    _mesh.Set("uViewProj", f.viewProj);
    _mesh.Set("uLightDir", f.toLight);
    _mesh.Set("uViewDir", f.toViewer);
    _mesh.Set("uAmbient", 0.58f);
    _mesh.Set("uViewport",
              Vector2(static_cast<float>(target.width), static_cast<float>(target.height)));
    _mesh.Set("uTexture", 0);
    _mesh.Set("uShadow", 0);
    // Both sides of a triangle are drawn, so meshes mirrored by a negative scale still show.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);

    // Ground, shadows, pieces: the shadows need the ground's colour to darken, and the pieces
    // drawn afterwards cover the shadow beneath them.
    for (const auto& it : f.items)
        if (it.background) {
            SubmitMesh(it, false, frame);
            ++stats.meshes;
        }
    if (target.decorate && f.hasBackground) SubmitShadows(f, frame, stats);
    for (const auto& it : f.items)
        if (!it.background && !it.transparent) {
            SubmitMesh(it, false, frame);
            ++stats.meshes;
        }
    if (!f.seeThrough.empty()) {
        glEnable(GL_BLEND);
        // Colour mixes by alpha, while alpha itself builds up coverage: 0.5 over an opaque pixel
        // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.75 and leave the
        // target partly see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through meshes are still hidden by nearer opaque ones but write no depth, so they
        // cannot cut each other away.
        glDepthMask(GL_FALSE);
        for (auto* it : f.seeThrough) {
            SubmitMesh(*it, false, frame);
            ++stats.meshes;
        }
        glDepthMask(GL_TRUE);
    }
    // Unbinding keeps later index buffer bindings from altering the last mesh's cached vertex
    // array.
    glBindVertexArray(0);
}

// Shadows lie on the ground's near face; the stencil keeps each pixel
// darkened once, however many pieces overlap there.
void BoardPass::SubmitShadows(const Frame& f, long frame, BoardPassStats& stats) {
    _mesh.Set("uShadow", 1);
    _mesh.Set("uShadowOffset", kShadowOffset);
    // The shader works in world z; the board camera looks along +z, so
    // view depth and world z differ only by the camera's place.
    _mesh.Set("uGroundZ", f.groundDepth + glm::dot(f.camPos, f.forward));
    // With strength 0.2 k is 0.8 and the colour (0.776, 0.76, 0.84), a slightly blue factor. The
    // min keeps blue from brightening the ground at low strengths.
    float k = 1.f - ShadowStrength;
    _mesh.Set("uShadowColor", Color(k * 0.97f, k * 0.95f, std::min(1.f, k * 1.05f), 1.f));
    glEnable(GL_STENCIL_TEST);
    // A fragment passes only where the stencil is still 0, and the count rises only if the depth
    // test passes too, so a hidden shadow does not use up its pixel. This relies on Clear having
    // zeroed the stencil for this frame.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_BLEND);
    // The result is source times destination, so the shadow colour scales the ground instead of
    // covering it.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glDepthMask(GL_FALSE);
    for (const auto& it : f.items)
        if (!it.background && !it.transparent) {
            SubmitMesh(it, true, frame);
            ++stats.shadows;
        }
    // The pieces come next through the same program, so the state and uShadow must be back to
    // normal here.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    _mesh.Set("uShadow", 0);
}

void BoardPass::SubmitMesh(const MeshItem& it, bool shadow, long frame) {
    _mesh.Set("uModel", it.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // stretching x by 2 halves the normal's x.
    _mesh.Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(it.model))));
    const Mesh& m = *it.mesh;
    float height = m.boundsMax.z - m.boundsMin.z;
    bool textured = it.material && !it.material->mainTexture().empty();
    // Only raised, untextured pieces get the bevel and the sheen.
    bool skirted = !it.background && !textured && height > 0.01f;
    Vector3 scale = it.renderer->node().lossyScale();
    float s = std::max({std::abs(scale.x), std::abs(scale.y), 1e-4f});
    float extent = std::min(m.boundsMax.x - m.boundsMin.x, m.boundsMax.y - m.boundsMin.y);
    // Dividing by the scale keeps the bevel equally wide in the world: at scale 2 it is 0.015 mesh
    // units. It is capped at 12% of the shorter side, so a mesh 0.1 across gets at most 0.012. The
    // floor in s keeps the divisor above zero.
    float skirt = skirted ? std::min(kSkirt / s, 0.12f * extent) : 0.f;
    _mesh.Set("uSkirt", skirt);
    // With the view along +z the largest z is the side away from the viewer, hence the bottom.
    _mesh.Set("uBottomZ", m.boundsMax.z);
    _mesh.Set("uHeight", height);
    _mesh.Set("uSheen", skirted ? 1 : 0);
    _mesh.Set("uBoundsCenter", (m.boundsMin + m.boundsMax) * 0.5f);
    _mesh.Set("uBoundsHalf", (m.boundsMax - m.boundsMin) * 0.5f);
    // Shadows share one colour, so material and overlay are left alone; the normal draw of each
    // piece sets them afresh.
    if (!shadow) {
        BindMaterial(it.material, frame);
        BindOverlay(it.overlay);
    }
    glBindVertexArray(it.gpu->vao);
    glDrawElements(GL_TRIANGLES, it.gpu->indexCount, it.gpu->indexType, nullptr);
}

// Sprites and lines, far to near, blended over the meshes.
void BoardPass::CollectFlatQuads(Frame& f, long frame) {
    // Relies on Sort having run, since quads are drawn in the order added here. A sprite counts
    // only if it was added; a line counts even when its segments have no width.
    for (const FlatItem& flat : f.flats) {
        if (flat.sprite) {
            if (AddSprite(*flat.sprite, f.flatQuads, frame)) ++f.sprites;
        } else {
            AddLine(*flat.line, f, f.flatQuads);
            ++f.lines;
        }
    }
}

void BoardPass::SubmitFlats(const Frame& f) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Flats are tested against the depth of opaque meshes but write none, so their far to near
    // order alone settles how they overlap.
    glDepthMask(GL_FALSE);
    _batch.Begin(_shape, f.viewProj);
    f.flatQuads.PlayInto(_batch);
    _batch.End();
}

// False when the sprite names neither a shape nor a texture.
bool BoardPass::AddSprite(const SpriteRenderer& s, ShapeList& out, long frame) {
    ShapeQuad q;
    Matrix4 m = s.node().localToWorldMatrix();
    // A unit square around the node's origin, so the node's scale is the sprite's size. The
    // corners run bottom left, top left, top right, bottom right; the first matches localMin and
    // the third localMax.
    const Vector3 local[4] = {
        {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    for (int k = 0; k < 4; ++k) q.corners[k] = Vector3(m * Vector4(local[k], 1.f));
    float h = kSpriteUnits * 0.5f;
    q.localMin = {-h, -h};
    q.localMax = {h, h};
    q.color = s.color;
    GLuint tex = 0;
    // A built-in shape wins over a texture of the same name.
    if (auto id = ShapeLibrary::Find(s.sprite)) {
        q.shape = {static_cast<float>(*id), h, h, s.shapeParam};
    } else {
        auto t = TextureLibrary::Get(s.sprite);
        // The set is shared with BindMaterial, so a name already reported there is not reported
        // again.
        if (!t && _missingTextures.insert(s.sprite).second)
            Debug::LogWarning("Renderer: no sprite named \"" + s.sprite + "\"");
        if (!t) return false;
        tex = _textures.Get(t, frame);
        q.shape = {static_cast<float>(ShapeLibrary::TextureQuad), h, h, 0.f};
    }
    out.SetTexture(tex);
    out.Add(q.Grown(2.f));
    return true;
}

// A line is a pill per segment, flat to the view, in the segment's mean
// width and colour.
void BoardPass::AddLine(const LineRenderer& l, const Frame& f, ShapeList& out) {
    auto pts = l.WorldPositions();
    size_t n = pts.size();
    // Four points make three segments, or four in a loop, where the modulo below joins the last
    // point to the first.
    size_t segs = l.loop ? n : n - 1;
    out.SetTexture(0);
    for (size_t i = 0; i < segs; ++i) {
        Vector3 a = pts[i], b = pts[(i + 1) % n];
        // Width and colour are read by segment number, not by distance: segment 1 of 4 covers 0.25
        // to 0.5 however long it is.
        float t0 = static_cast<float>(i) / static_cast<float>(segs);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(segs);
        float w = 0.5f * (l.WidthAt(t0) + l.WidthAt(t1));
        if (w <= 0) continue;
        Vector3 d = b - a;
        // Dropping the part along the view turns the pill to face the viewer. A segment pointing
        // straight at the viewer has no length left; it takes the view's right as direction and
        // becomes as long as it is wide.
        d -= f.forward * glm::dot(d, f.forward);
        float len = Magnitude(d);
        Vector3 dir = len > 1e-6f ? d / len : f.right;
        Vector3 side = Normalized(glm::cross(f.forward, dir));
        float hw = w * 0.5f;
        Vector3 c = 0.5f * (a + b);
        // Half a width is added at each end, so neighbouring pills overlap at their joint: length
        // 4 and width 1 give a half length of 2.5.
        float hl = len * 0.5f + hw;
        ShapeQuad q;
        q.corners = {c - dir * hl - side * hw, c - dir * hl + side * hw, c + dir * hl + side * hw,
                     c + dir * hl - side * hw};
        q.localMin = {-hl, -hw};
        q.localMax = {hl, hw};
        Color ca = l.ColorAt(t0), cb = l.ColorAt(t1);
        q.color = {0.5f * (ca.r + cb.r), 0.5f * (ca.g + cb.g), 0.5f * (ca.b + cb.b),
                   0.5f * (ca.a + cb.a)};
        q.shape = {static_cast<float>(ShapeLibrary::Pill), hl, hw, 0.f};
        out.Add(q.Grown(hw * 0.2f));
    }
}

// The vignette multiplies the finished board, darkening the corners.
void BoardPass::SubmitVignette(const Target& target) {
    // The quad must cover the whole picture whatever depth lies there.
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    Matrix4 screen = glm::ortho(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
    _batch.Begin(_shape, screen);
    ShapeQuad q;
    q.corners = {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)};
    // Local x is stretched by the aspect so that shape units stay square: at 1.6 it runs from -1.6
    // to 1.6 and the half sizes are 1.44. In a tall view they stay at 0.9.
    float a = target.aspect;
    q.localMin = {-a, -1};
    q.localMax = {a, 1};
    q.color = {1, 1, 1, VignetteStrength};
    q.shape = {static_cast<float>(ShapeLibrary::Vignette), std::max(a, 1.f) * 0.9f,
               std::max(a, 1.f) * 0.9f, 0};
    _batch.Add(q);
    _batch.End();
}

}  // namespace tanglo
