// A finished triangle mesh as the renderer takes it: vertex, normal and
// texture-coordinate lists, triangle indices with their width, and bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

// 16-bit indices halve the index buffer of every small mesh (a rope tube has a
// few hundred vertices); 32-bit only when the vertex count needs it.
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

class Mesh {
public:
    // Above this many vertices 16-bit indices no longer do. The top value
    // 0xFFFF is left unused so it never collides with a primitive-restart index.
    static constexpr size_t kMaxUInt16Vertices = 65535;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // empty or one per vertex
    std::vector<Vector2> uv;        // empty or one per vertex
    std::vector<uint32_t> indices;  // three per triangle, all below vertices.size()
    IndexFormat indexFormat = IndexFormat::UInt16;
    // Axis-aligned bounds of the vertices; both zero for an empty mesh.
    Vector3 boundsMin{0.f};
    Vector3 boundsMax{0.f};

    void Clear();
    // Recomputes boundsMin/boundsMax from the vertices.
    void RecalculateBounds();
    // Replaces the normals by the area-weighted average of the faces around
    // each vertex. Faces are counter-clockwise seen from the side their normal
    // points to, so a face (a, b, c) faces along cross(b - a, c - a). A vertex
    // in no (non-degenerate) face gets a zero normal.
    void RecalculateNormals();

    static IndexFormat FormatFor(size_t vertexCount) {
        return vertexCount <= kMaxUInt16Vertices ? IndexFormat::UInt16 : IndexFormat::UInt32;
    }
};

}  // namespace tanglo
