// Checking a draft's lists and packing them into a Mesh; the circle points the
// tube rings are made of.
#include "platform/mesh/MeshDraft.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tanglo {

namespace {

// Angle of the k-th of `segments` points, in radians.
float CircleAngle(int k, int segments) {
    // The step is found first, then multiplied: with 4 segments, k = 1 gives 90 degrees, about
    // 1.571 radians. Callers stop at k = segments - 1, so the first point is not repeated at 360
    // degrees.
    return glm::radians(static_cast<float>(k) * (360.f / static_cast<float>(segments)));
}

}  // namespace

void MeshDraft::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
}

Mesh MeshDraft::ToMesh() const {
    Mesh mesh;
    ToMesh(mesh);
    return mesh;
}

// The checks only read, and all of them come before mesh.Clear(), so a throw cannot leave the mesh
// half filled. Keep new checks above that call.
void MeshDraft::ToMesh(Mesh& mesh) const {
    const size_t count = vertices.size();
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("MeshDraft: " + std::to_string(triangles.size()) +
                                    " triangle indices is not a whole number of triangles");
    for (size_t i = 0; i < triangles.size(); ++i) {
        // With 4 vertices, 0 to 3 pass while -1 and 4 throw; with no vertices, any index throws.
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= count)
            throw std::invalid_argument("MeshDraft: triangle index " + std::to_string(i) + " is " +
                                        std::to_string(triangles[i]) + ", outside 0.." +
                                        std::to_string(count) + " vertices");
    }
    // Empty normals pass and stay empty in the mesh, as nothing here calculates them.
    if (!normals.empty() && normals.size() != count)
        throw std::invalid_argument("MeshDraft: " + std::to_string(normals.size()) +
                                    " normals for " + std::to_string(count) + " vertices");
    if (!uv.empty() && uv.size() != count)
        throw std::invalid_argument("MeshDraft: " + std::to_string(uv.size()) +
                                    " texture coordinates for " + std::to_string(count) +
                                    " vertices");

    mesh.Clear();
    mesh.vertices.assign(vertices.begin(), vertices.end());
    mesh.normals.assign(normals.begin(), normals.end());
    mesh.uv.assign(uv.begin(), uv.end());
    // Negative indices were rejected above, so widening int to uint32_t keeps each value.
    mesh.indices.assign(triangles.begin(), triangles.end());
    mesh.indexFormat = Mesh::FormatFor(count);
    // Reads mesh.vertices, so it has to follow their assignment.
    mesh.RecalculateBounds();
}

std::vector<Vector3> MeshDraft::PointsOnCircleXY(float radius, int segments) {
    std::vector<Vector3> points;
    PointsOnCircleXY(radius, segments, points);
    return points;
}

void MeshDraft::PointsOnCircleXY(float radius, int segments, std::vector<Vector3>& points) {
    points.clear();
    // Also keeps a negative count from reaching reserve, where it would convert to a huge size and
    // throw.
    if (segments <= 0) return;
    points.reserve(segments);
    for (int k = 0; k < segments; ++k) {
        float a = CircleAngle(k, segments);
        // Radius 2 with 4 segments gives, up to rounding, (0, 2), (2, 0), (0, -2), (-2, 0):
        // clockwise seen from +z.
        points.emplace_back(std::sin(a) * radius, std::cos(a) * radius, 0.f);
    }
}

std::vector<Vector3> MeshDraft::PointsOnCircleXZ(float radius, int segments) {
    std::vector<Vector3> points;
    PointsOnCircleXZ(radius, segments, points);
    return points;
}

void MeshDraft::PointsOnCircleXZ(float radius, int segments, std::vector<Vector3>& points) {
    points.clear();
    if (segments <= 0) return;
    points.reserve(segments);
    for (int k = 0; k < segments; ++k) {
        float a = CircleAngle(k, segments);
        // Starts at +z and turns toward +x, which in right-handed axes is counter-clockwise seen
        // from +y.
        points.emplace_back(std::sin(a) * radius, 0.f, std::cos(a) * radius);
    }
}

}  // namespace tanglo
