// A mesh under construction: plain vertex, triangle, normal and uv lists that
// procedural builders (the rope tube) edit freely, then turn into a Mesh.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/mesh/Mesh.h"

namespace tanglo {

class MeshDraft {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear();

    // The finished mesh, bounds computed and the index width picked from the
    // vertex count. Throws std::invalid_argument when the lists do not make a
    // mesh (a triangle index out of range, an index count not divisible by 3,
    // or normals/uv that are neither empty nor one per vertex).
    Mesh ToMesh() const;
    // Same, refilling an existing mesh so its storage is reused; on error the
    // mesh is left as it was.
    void ToMesh(Mesh& mesh) const;

    // `segments` points on a circle of `radius` around the origin, the k-th
    // at angle a = k * 360 / segments degrees, measured from +y toward +x:
    // (sin a * radius, cos a * radius, 0) in the x-y plane, and
    // (sin a * radius, 0, cos a * radius) in the x-z plane. Empty for
    // segments <= 0. The tube's rings rely on exactly this order and start.
    static std::vector<Vector3> PointsOnCircleXY(float radius, int segments);
    static std::vector<Vector3> PointsOnCircleXZ(float radius, int segments);
    // The same into `out` (emptied first), for callers that keep the list.
    static void PointsOnCircleXY(float radius, int segments, std::vector<Vector3>& out);
    static void PointsOnCircleXZ(float radius, int segments, std::vector<Vector3>& out);
};

}  // namespace tanglo
