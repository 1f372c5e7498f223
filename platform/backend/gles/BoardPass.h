// Draws what one camera sees of the world: the lit meshes (background first,
// then the pieces' drop shadows on it, then the pieces), see-through meshes,
// world sprites and line renderers, and a soft vignette for the main view.
#pragma once

#include <set>
#include <string>

#include "platform/core/Math.h"

namespace tanglo {

class Camera;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class LineRenderer;
class Material;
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

    static Matrix4 Projection(const Camera& camera, float aspect);

private:
    // One frame's work: what the camera sees, gathered, then sorted, then
    // submitted to GL.
    struct Frame;
    struct MeshItem;
    struct FlatItem;

    void Clear(const Target& target);
    void CollectMeshes(World& world, Frame& f, long frame);
    static void FindBackground(Frame& f);
    static void CollectFlats(World& world, Frame& f);
    static void Sort(Frame& f);
    void SubmitMeshes(const Frame& f, const Target& target, long frame, BoardPassStats& stats);
    void SubmitShadows(const Frame& f, long frame, BoardPassStats& stats);
    void SubmitMesh(const MeshItem& it, bool shadow, long frame);
    void SubmitFlats(const Frame& f, long frame, BoardPassStats& stats);
    bool SubmitSprite(const SpriteRenderer& sprite, long frame);
    void SubmitLine(const LineRenderer& line, const Frame& f);
    void SubmitVignette(const Target& target);
    void BindMaterial(const Material* m, long frame);

    GlProgram& _mesh;
    GlProgram& _shape;
    ShapeBatch& _batch;
    GlMeshCache& _meshes;
    GlTextureCache& _textures;
    std::set<std::string> _missingTextures;
};

}  // namespace tanglo
