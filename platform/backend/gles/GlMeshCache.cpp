// Contents are compared by hash instead of a version number because meshes
// are plain data that game code fills directly; hashing a few thousand
// vertices costs less than uploading them.
#include "platform/backend/gles/GlMeshCache.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tanglo {

namespace {

// Folds n bytes into the running hash h, one byte at a time: xor first, then multiply. The order
// of the bytes matters, and h carries over from call to call, so several arrays can be chained
// into one value. With n at 0 the loop never runs and data may be null.
void HashBytes(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Normals closer than this share a smoothed normal at a shared corner;
// sharper edges (a box's corners) keep their faces flat.
constexpr float kSmoothCos = 0.77f;  // about 40 degrees

// The first test wants a normal lying nearly in the xy plane, the second an xy length above 0.5. A
// zero normal would pass the first test alone, so the second one turns it away.
bool IsWall(const Vector3& n) {
    return std::abs(n.z) < 0.2f && (n.x * n.x + n.y * n.y) > 0.25f;
}

}  // namespace

void GlMeshCache::Corners(const Mesh& m, std::vector<Vector2>& bevel,
                          std::vector<Vector3>& smooth) {
    size_t n = m.vertices.size();
    // Vertices where no wall meets keep this zero offset and so stay where they are.
    bevel.assign(n, Vector2(0.f));
    smooth.assign(n, Vector3(0, 0, -1));
    auto normalAt = [&](size_t i) {
        return i < m.normals.size() ? m.normals[i] : Vector3(0, 0, -1);
    };
    // Vertices at one place, found by their position rounded to 1e-4.
    std::unordered_map<uint64_t, std::vector<uint32_t>> places;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = m.vertices[i];
        // Each axis is cut to 21 bits so that three of them fit side by side in one 64-bit key.
        // For example 0.5 becomes 5000, and -0.0001 becomes -1, which the mask turns into 0x1FFFFF
        // so its sign bits cannot spill into the neighbouring axis.
        auto q = [](float v) {
            return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 1e4f)) & 0x1FFFFF);
        };
        places[(q(p.x) << 42) | (q(p.y) << 21) | q(p.z)].push_back(static_cast<uint32_t>(i));
    }
    for (auto& [key, group] : places) {
        for (uint32_t i : group) {
            Vector3 own = Normalized(normalAt(i));
            Vector3 sum(0.f);
            // The corner's bevel: the offset that moves every wall meeting
            // here by the same distance, so the walls stay joined.
            Vector2 a(0.f), b(0.f);
            int walls = 0;
            for (uint32_t j : group) {
                Vector3 other = Normalized(normalAt(j));
                // For a unit normal the vertex's own entry passes this test too, so the sum starts
                // from its own facing. On a box corner the other faces give a dot of 0 and are
                // left out, so the smoothed normal equals the face normal.
                if (glm::dot(own, other) >= kSmoothCos) sum += other;
                if (IsWall(other)) {
                    Vector2 w = Normalized(Vector2(other.x, other.y));
                    // Coplanar triangles repeat one wall direction at a corner. The 0.9999 limit
                    // counts those as the same wall, so a second direction is taken only when it
                    // really differs.
                    if (walls == 0)
                        a = w, walls = 1;
                    else if (walls == 1 && glm::dot(a, w) < 0.9999f)
                        b = w, walls = 2;
                }
            }
            smooth[i] = SqrMagnitude(sum) > 1e-8f ? Normalized(sum) : own;
            if (walls == 1)
                bevel[i] = a;
            else if (walls == 2) {
                // For unit a and b, (a + b) / (1 + a·b) has a dot of 1 with both. Walls facing
                // (1,0) and (0,1) give (1,1), which moves each out by one unit. The floor of 0.25
                // keeps the divisor off zero when the walls face nearly opposite ways, at the
                // price of a shorter move there.
                Vector2 miter = (a + b) / std::max(1.f + glm::dot(a, b), 0.25f);
                bevel[i] = miter;
            }
        }
    }
}

// Deletes GL objects, so the context that made them must still be current here.
GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : _entries) Free(e);
}

uint64_t GlMeshCache::ContentHash(const Mesh& m) {
    uint64_t h = 1469598103934665603ull;
    // The counts go in first, so the same run of bytes split differently between the arrays still
    // gives a different hash.
    size_t counts[4] = {m.vertices.size(), m.normals.size(), m.uv.size(), m.indices.size()};
    HashBytes(h, counts, sizeof counts);
    HashBytes(h, m.vertices.data(), m.vertices.size() * sizeof(Vector3));
    HashBytes(h, m.normals.data(), m.normals.size() * sizeof(Vector3));
    HashBytes(h, m.uv.data(), m.uv.size() * sizeof(Vector2));
    HashBytes(h, m.indices.data(), m.indices.size() * sizeof(uint32_t));
    return h;
}

void GlMeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    // Upload makes new objects only when vao is 0, so the names must be cleared once they are
    // deleted.
    e.vao = e.vbo = e.ibo = 0;
}

const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, long frame) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.size() < 3) return nullptr;
    // Checked on each call, because the indices may have been edited since the last one. It
    // happens before the map is touched, so a refused mesh gets no entry, and an entry it already
    // had is not marked as used and ages out in Collect.
    for (uint32_t i : mesh->indices)
        if (i >= mesh->vertices.size()) return nullptr;
    auto [it, added] = _entries.try_emplace(mesh.get());
    Entry& e = it->second;
    // A new mesh at the address of a freed one is a different mesh.
    if (!added && e.owner.lock() != mesh) {
        // The old GL names must be freed before the entry is overwritten, or nothing would be left
        // to delete them by.
        Free(e);
        e = Entry{};
        added = true;
    }
    uint64_t h = ContentHash(*mesh);
    if (added || h != e.hash) {
        // Held weakly, so the cache does not keep a mesh alive and Collect can tell when it is
        // gone.
        e.owner = mesh;
        e.hash = h;
        Upload(e, *mesh);
        ++_uploads;
    }
    e.lastUsed = frame;
    // Points into the map. Other insertions leave it valid, but it dies when Collect erases the
    // entry.
    return &e;
}

void GlMeshCache::Upload(Entry& e, const Mesh& m) {
    // The objects are made once per entry and refilled after that, so a changed mesh keeps its
    // vertex array name.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    size_t n = m.vertices.size();
    std::vector<Vector2> bevel;
    std::vector<Vector3> smooth;
    Corners(m, bevel, smooth);
    std::vector<float> data(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        // The order written here must match the attribute offsets set below: 13 floats make a
        // stride of 52 bytes, with the parts starting at bytes 0, 12, 24, 32 and 40.
        float* v = &data[i * kFloats];
        const Vector3& p = m.vertices[i];
        Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3(0, 0, -1);
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0.f);
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        v[6] = uv.x, v[7] = uv.y;
        v[8] = bevel[i].x, v[9] = bevel[i].y;
        v[10] = smooth[i].x, v[11] = smooth[i].y, v[12] = smooth[i].z;
    }
    // Bound first because the attribute setup and the index buffer binding below are recorded in
    // the bound vertex array.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    constexpr GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(10 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    // Small meshes get two-byte indices. Get has already checked that each index is below n, which
    // the narrowing relies on.
    if (n <= Mesh::kMaxUInt16Vertices) {
        std::vector<uint16_t> idx(m.indices.begin(), m.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(),
                     GL_DYNAMIC_DRAW);
        e.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4),
                     m.indices.data(), GL_DYNAMIC_DRAW);
        e.indexType = GL_UNSIGNED_INT;
    }
    // Rounded down to whole triangles: 8 indices draw as 6.
    e.indexCount = static_cast<GLsizei>(m.indices.size() / 3 * 3);
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
}

void GlMeshCache::Collect(long frame, long idleFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With the default of 300, an entry last used in frame 100 survives frame 400 and goes in
        // frame 401.
        if (it->second.owner.expired() || frame - it->second.lastUsed > idleFrames) {
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tanglo
