// Builds the rope's tube in the mesh draft ring by ring, keeping the rings
// of the unchanged head of the path, and tiles the texture along the rope
// so it stays anchored at the knob end.
#include "game/rope/Rope3DVisual.h"

#include <algorithm>

#include "game/rope/ColorMarks.h"
#include "game/rope/SymbolMode.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

namespace {

constexpr float kTextureRepeatsPerUnit = 5.f;
const Vector3 kRingFacing{0.f, 0.f, -1.f};

// Shortest rotation taking unit `from` onto `to`; identity for a zero `to`,
// so a segment of two equal points leaves its ring unturned.
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 t = Normalized(to);
    if (SqrMagnitude(t) == 0.f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    return glm::rotation(from, t);
}

}  // namespace

void Rope3DVisual::Awake() {
    _meshFilter = GetComponent<MeshFilter>();
    _meshRenderer = GetComponent<MeshRenderer>();
    if (!_mesh) _mesh = std::make_shared<Mesh>();
}

void Rope3DVisual::UpdatePoints(const std::vector<Vector3>& points) {
    if (!_mesh) Awake();  // driven before waking (built inside an open scope)
    if (points.size() < 2 || Segments < 1) {
        // Nothing to draw a tube along.
        _draft.Clear();
        _points.clear();
        _totalRopeLen = 0;
        _lastRebuiltFrom = 0;
        UpdateMesh();
        return;
    }

    int c = RemoveChangedVertices(points);
    _lastRebuiltFrom = c;
    _draft.uv.clear();
    _totalRopeLen = 0;
    if (c == 0) {
        AddFirstSegment(points[0], points[1]);
        _points.push_back(points[0]);
    }
    for (size_t j = 1; j < points.size(); ++j) {
        Vector3 seg = points[j] - points[j - 1];
        _totalRopeLen += Magnitude(seg);
        if (static_cast<int>(j) >= c) {
            AddSegment(points[j], Normalized(seg));
            _points.push_back(points[j]);
        }
    }
    UpdateUVs(points, _totalRopeLen);
    UpdateMesh();
}

int Rope3DVisual::RemoveChangedVertices(const std::vector<Vector3>& points) {
    // The walk below keeps every ring before the last unchanged point,
    // trusting that a path changes only at its tail. A change further up
    // would leave stale rings behind, so such an update starts afresh.
    int kept = static_cast<int>(std::min(_points.size(), points.size()));
    int lastSame = -1;
    for (int i = kept - 1; i >= 0 && lastSame < 0; --i)
        if (SqrMagnitude(points[i] - _points[i]) < kSamePointSqr) lastSame = i;
    for (int i = 0; i < lastSame; ++i)
        if (!(SqrMagnitude(points[i] - _points[i]) < kSamePointSqr)) {
            _draft.Clear();
            _points.clear();
            return 0;
        }

    for (int i = static_cast<int>(_points.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(points.size())) {
            RemoveRing(i);
            _points.pop_back();
            continue;
        }
        bool same = SqrMagnitude(points[i] - _points[i]) < kSamePointSqr;
        // The last unchanged ring goes too: it is rebuilt to join the new ones.
        RemoveRing(i);
        _points.pop_back();
        if (same) {
            if (i > 0) return i;
            _draft.Clear();
            return 0;
        }
    }
    return 0;
}

void Rope3DVisual::RemoveRing(int i) {
    const int s = Segments;
    auto eraseRange = [](auto& list, int from, int count) {
        int end = std::min(static_cast<int>(list.size()), from + count);
        if (from < end) list.erase(list.begin() + from, list.begin() + end);
    };
    eraseRange(_draft.vertices, i * s, s);
    eraseRange(_draft.normals, i * s, s);
    if (i >= 1) eraseRange(_draft.triangles, (6 * i - 6) * s, 6 * s);
}

void Rope3DVisual::AddFirstSegment(Vector3 start, Vector3 second) {
    Vector3 dir = Normalized(start - second);
    std::vector<Vector3>& ring = _ring;
    MeshDraft::PointsOnCircleXZ(Radius, Segments, ring);
    TransformAndRotate(ring, dir, start);
    _draft.vertices.insert(_draft.vertices.end(), ring.begin(), ring.end());
    _draft.normals.insert(_draft.normals.end(), ring.size(), Vector3(-1.f, 0.f, 0.f));
}

void Rope3DVisual::AddSegment(Vector3 p, Vector3 normal) {
    const int s = Segments;
    std::vector<Vector3>& ring = _ring;
    MeshDraft::PointsOnCircleXY(Radius, s, ring);
    TransformAndRotate(ring, normal, p);
    const int b = _draft.VertexCount();
    _draft.vertices.insert(_draft.vertices.end(), ring.begin(), ring.end());
    auto& tri = _draft.triangles;
    for (int m = 0; m < s - 1; ++m) {
        int v = b + m;
        tri.insert(tri.end(), {v, v + 1, v - s + 1, v, v - s + 1, v - s});
        _draft.normals.push_back(Normalized(_draft.vertices[b + m] - p));
    }
    // The quad closing the ring, between its last and first vertex.
    tri.insert(tri.end(), {b, b - s, b - 1, b, b - 1, b + s - 1});
    _draft.normals.push_back(Normalized(_draft.vertices[b + s - 1] - p));
}

void Rope3DVisual::TransformAndRotate(std::vector<Vector3>& ring, Vector3 normal, Vector3 t) {
    Quaternion r = FromToRotation(kRingFacing, normal);
    for (Vector3& x : ring) x = r * x + t;
}

void Rope3DVisual::UpdateUVs(const std::vector<Vector3>& points, float totalLen) {
    const int s = Segments;
    float sum = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // A rope folded onto one point has no length to spread v along.
        float v = totalLen > 0 ? sum / totalLen : 0.f;
        _draft.uv.insert(_draft.uv.end(), s, Vector2(0.f, v));
        sum += Magnitude(points[i + 1] - points[i]);
    }
    _draft.uv.insert(_draft.uv.end(), s, Vector2(0.f, 1.f));
}

void Rope3DVisual::UpdateMesh() {
    _draft.ToMesh(*_mesh);
    if (MeshFilter* filter = _meshFilter.Get()) filter->SetMesh(_mesh);
    _mesh->RecalculateNormals();
    if (MeshRenderer* renderer = _meshRenderer.Get()) {
        // Repeats every 0.2 units, counted from the end, so the pattern stays
        // put at the knob while the rope grows or shrinks at the hole.
        Material& m = renderer->material();
        m.SetMainTextureScale({1.f, kTextureRepeatsPerUnit * _totalRopeLen});
        m.SetMainTextureOffset({1.f, -kTextureRepeatsPerUnit * _totalRopeLen});
        // The bands count from the hole, so they lie still along the rope
        // while its knob end grows or shrinks.
        renderer->overlay.length = _totalRopeLen;
    }
}

void Rope3DVisual::LateUpdate() {
    MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    renderer->overlay.bands = SymbolsShown(world()) ? _bands : 0;
    renderer->overlay.bandCells = ColorMarks::BandCells;
    renderer->overlay.bandPeriod = ColorMarks::BandPeriod;
}

void Rope3DVisual::SetBands(uint32_t bands) {
    _bands = bands;
    LateUpdate();
}

uint32_t Rope3DVisual::ShownBands() const {
    MeshRenderer* renderer = _meshRenderer.Get();
    return renderer ? renderer->overlay.bands : 0;
}

void Rope3DVisual::SetWarning(bool warning) {
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->overlay.hatch = warning;
}

bool Rope3DVisual::Warning() const {
    MeshRenderer* renderer = _meshRenderer.Get();
    return renderer && renderer->overlay.hatch;
}

void Rope3DVisual::SetColor(tanglo::Color color) {
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->material().SetColor(color);
}

}  // namespace tanglo
