// Meshes on the GPU: one vertex array per live mesh, refilled when the
// mesh's contents change (the rope tube is rebuilt while it is dragged) and
// freed once the mesh is gone or has not been drawn for a while.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace tanglo {

class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        uint64_t hash = 0;
        long lastUsed = 0;
        std::weak_ptr<Mesh> owner;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh ready to draw, uploaded again if it changed; null for a mesh
    // with nothing to draw or with indices that point past its vertices.
    const Entry* Get(const std::shared_ptr<Mesh>& mesh, long frame);
    // Frees what dead meshes and meshes unused for `idleFrames` held.
    void Collect(long frame, long idleFrames = 300);
    size_t size() const { return _entries.size(); }
    // Uploads so far: a frame that uploaded a mesh has changed.
    uint64_t uploads() const { return _uploads; }

    // What decides a re-upload: every vertex, normal, uv and index.
    static uint64_t ContentHash(const Mesh& mesh);
    // Per vertex, from the vertices sharing its place: the bevel offset of a
    // wall corner (moving each wall there out by one unit) and the normal
    // smoothed over faces that meet at a shallow angle.
    static void Corners(const Mesh& mesh, std::vector<Vector2>& bevel,
                        std::vector<Vector3>& smooth);

private:
    // Position, normal, uv, bevel, smoothed normal.
    static constexpr int kFloats = 13;
    void Upload(Entry& e, const Mesh& mesh);
    static void Free(Entry& e);
    std::unordered_map<const Mesh*, Entry> _entries;
    uint64_t _uploads = 0;
};

}  // namespace tanglo
