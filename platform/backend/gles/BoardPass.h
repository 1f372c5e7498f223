// Draws what one camera sees of the world: the lit meshes (background first,
// then the pieces' drop shadows on it, then the pieces), see-through meshes,
// world sprites and line renderers, and a soft vignette for the main view.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/gles/GlMeshCache.h"
#include "platform/backend/gles/ShapeList.h"
#include "platform/core/Math.h"
#include "platform/render/MeshOverlay.h"

namespace tanglo {

class Camera;
class FrameHash;
class GlProgram;
class GlTextureCache;
class LineRenderer;
class Material;
class MeshRenderer;
class ShapeBatch;
class SpriteRenderer;
class World;

struct BoardPassStats {
    int meshes = 0;
    int shadows = 0;
    int sprites = 0;
    int lines = 0;
};

class BoardPass {
public:
    // Light comes from the upper left of the view and a little in front,
    // as on a desk under a window.
    static constexpr float ShadowStrength = 0.2f;
    static constexpr float VignetteStrength = 0.08f;

    BoardPass(GlProgram& mesh, GlProgram& shape, ShapeBatch& batch, GlMeshCache& meshes,
              GlTextureCache& textures);

    struct Target {
        int width = 1, height = 1;
        float aspect = 1;
        Color clear{0.96f, 0.94f, 0.9f, 1.f};
        bool decorate = true;  // shadows and vignette
    };
    // Draws into the bound framebuffer; the camera may be null (then the
    // target is only cleared).
    BoardPassStats Draw(World& world, const Camera* camera, const Target& target, long frame);

    // One frame's work: what the camera sees, gathered and sorted, ready to
    // be submitted to GL. Kept between frames so its lists keep their room.
    struct MeshItem {
        MeshRenderer* renderer;
        const Material* material;
        const GlMeshCache::Entry* gpu;
        std::shared_ptr<Mesh> mesh;
        Matrix4 model;
        float minZ, maxZ;  // world
        float depth;       // along the view
        bool background = false;
        bool transparent = false;
        MeshOverlay overlay;
    };
    struct FlatItem {
        float depth;
        SpriteRenderer* sprite = nullptr;
        LineRenderer* line = nullptr;
    };
    struct Frame {
        bool hasCamera = false;
        Matrix4 viewProj;
        Vector3 camPos, forward, right, toViewer, toLight;
        std::vector<MeshItem> items;
        // The ground's near face along the view, when there is a ground.
        float groundDepth = 0;
        bool hasBackground = false;
        std::vector<const MeshItem*> seeThrough;  // far to near once sorted
        std::vector<FlatItem> flats;              // far to near once sorted
        ShapeList flatQuads;                      // the flats as drawn
        int sprites = 0, lines = 0;
    };
    // Draw in two halves: gather into `f` and add all that decides the
    // picture to `hash` (meshes are uploaded, nothing is drawn), then draw
    // `f` into the bound framebuffer.
    void Prepare(World& world, const Camera* camera, const Target& target, long frame, Frame& f,
                 FrameHash& hash);
    BoardPassStats Submit(const Frame& f, const Target& target, long frame);

    static Matrix4 Projection(const Camera& camera, float aspect);

private:
    void Clear(const Target& target);
    void CollectMeshes(World& world, Frame& f, long frame);
    static void FindBackground(Frame& f);
    static void CollectFlats(World& world, Frame& f);
    static void Sort(Frame& f);
    void SubmitMeshes(const Frame& f, const Target& target, long frame, BoardPassStats& stats);
    void SubmitShadows(const Frame& f, long frame, BoardPassStats& stats);
    void SubmitMesh(const MeshItem& it, bool shadow, long frame);
    void CollectFlatQuads(Frame& f, long frame);
    bool AddSprite(const SpriteRenderer& sprite, ShapeList& out, long frame);
    static void AddLine(const LineRenderer& line, const Frame& f, ShapeList& out);
    void SubmitFlats(const Frame& f);
    static void HashFrame(const Frame& f, const Target& target, FrameHash& hash);
    void SubmitVignette(const Target& target);
    void BindMaterial(const Material* m, long frame);
    void BindOverlay(const MeshOverlay& o);

    GlProgram& _mesh;
    GlProgram& _shape;
    ShapeBatch& _batch;
    GlMeshCache& _meshes;
    GlTextureCache& _textures;
    std::set<std::string> _missingTextures;
};

}  // namespace tanglo
