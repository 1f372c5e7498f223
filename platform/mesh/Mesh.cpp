// Bounds and normal recalculation of a finished mesh.
#include "platform/mesh/Mesh.h"

namespace tanglo {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    indices.clear();
    indexFormat = IndexFormat::UInt16;
    boundsMin = boundsMax = Vector3(0.f);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices.front();
    for (const Vector3& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: its length is twice the face area, which weights it.
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Not Normalized(): its cut-off would zero the normals of a finely built
    // small mesh, whose face areas are tiny but real.
    for (Vector3& n : normals) {
        float m = glm::length(n);
        n = m > 0.f ? n / m : Vector3(0.f);
    }
}

}  // namespace tanglo
