// Each shape is put together from closed pieces. A piece is first built with
// rough outward directions on its corners, which decide which way round its
// triangles run; then it gets its real normals: exact ones for the round
// solids, one per facet for the cut ones, averaged over shared corners for
// the soft ones.
#include "game/rope/KnobMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <map>
#include <mutex>

namespace tanglo {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float R = KnobMesh::Radius;

struct Piece {
    std::vector<Vector3> v, n;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 normal) {
        v.push_back(p);
        n.push_back(normal);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { t.insert(t.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// Turns every triangle to face the way its corners' normals point, so a
// piece may be built without minding its winding.
void OrientByNormals(Piece& p) {
    for (size_t i = 0; i + 2 < p.t.size(); i += 3) {
        const Vector3 &a = p.v[p.t[i]], &b = p.v[p.t[i + 1]], &c = p.v[p.t[i + 2]];
        Vector3 face = glm::cross(b - a, c - a);
        Vector3 hint = p.n[p.t[i]] + p.n[p.t[i + 1]] + p.n[p.t[i + 2]];
        if (glm::dot(face, hint) < 0) std::swap(p.t[i + 1], p.t[i + 2]);
    }
}

// Turns a closed piece built with one winding throughout so its triangles
// face out, for pieces too hollow for corner hints to say which way is out.
void OrientClosed(Piece& p) {
    double volume = 0;
    for (size_t i = 0; i + 2 < p.t.size(); i += 3)
        volume += glm::dot(p.v[p.t[i]], glm::cross(p.v[p.t[i + 1]], p.v[p.t[i + 2]]));
    if (volume < 0)
        for (size_t i = 0; i + 2 < p.t.size(); i += 3) std::swap(p.t[i + 1], p.t[i + 2]);
}

// Normals averaged over the faces round each corner; a corner only in
// degenerate faces (the middle of a disc) keeps the direction it had.
void SmoothNormals(Piece& p) {
    Mesh m;
    m.vertices = p.v;
    m.indices = p.t;
    m.RecalculateNormals();
    for (size_t i = 0; i < p.n.size(); ++i)
        if (glm::length(m.normals[i]) > 0.5f) p.n[i] = m.normals[i];
}

// Every triangle gets its own three corners: the facets of a cut stone.
Piece Faceted(const Piece& p) {
    Piece f;
    for (size_t i = 0; i + 2 < p.t.size(); i += 3) {
        const Vector3 &a = p.v[p.t[i]], &b = p.v[p.t[i + 1]], &c = p.v[p.t[i + 2]];
        Vector3 face = glm::cross(b - a, c - a);
        float len = glm::length(face);
        if (len <= 0.f) continue;
        face /= len;
        f.Tri(f.Add(a, face), f.Add(b, face), f.Add(c, face));
    }
    return f;
}

// Corners hinted as pointing away from `inside`, which suits any piece that
// every one of its faces can see the point from.
void HintFrom(Piece& p, Vector3 inside) {
    for (size_t i = 0; i < p.v.size(); ++i) p.n[i] = Normalized(p.v[i] - inside);
}

void Append(Mesh& m, const Piece& p) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), p.v.begin(), p.v.end());
    m.normals.insert(m.normals.end(), p.n.begin(), p.n.end());
    for (uint32_t i : p.t) m.indices.push_back(base + i);
}

// Rows of `columns + 1` corners each, joined into quads; the last column
// repeats the first so round pieces get a seam the renderer smooths over.
void Grid(Piece& p, uint32_t first, int rows, int columns) {
    auto at = [&](int r, int c) { return first + static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p.Quad(at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c + 1));
}

Piece Sphere(Vector3 centre, float radius, int around, int rows) {
    Piece p;
    for (int i = 0; i <= rows; ++i) {
        float theta = kPi * static_cast<float>(i) / static_cast<float>(rows);
        for (int j = 0; j <= around; ++j) {
            float phi = 2.f * kPi * static_cast<float>(j) / static_cast<float>(around);
            Vector3 d(std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi));
            p.Add(centre + d * radius, d);
        }
    }
    Grid(p, 0, rows, around);
    OrientByNormals(p);
    return p;
}

Mesh Ball() {
    Mesh m;
    Append(m, Sphere(Vector3(0.f), R, 36, 22));
    return m;
}

// A five-pointed star in the view, its faces rising to a ridge at the middle.
Mesh Star() {
    Piece p;
    const float outer = R, inner = 0.52f * R, depth = 0.4f * R;
    uint32_t front = p.Add({0, 0, -depth}, {}), back = p.Add({0, 0, depth}, {});
    std::vector<uint32_t> rim;
    for (int k = 0; k < 10; ++k) {
        float a = glm::radians(36.f * static_cast<float>(k));
        float r = k % 2 == 0 ? outer : inner;
        rim.push_back(p.Add({std::sin(a) * r, std::cos(a) * r, 0.f}, {}));
    }
    for (int k = 0; k < 10; ++k) {
        uint32_t a = rim[k], b = rim[(k + 1) % 10];
        p.Tri(front, a, b);
        p.Tri(back, b, a);
    }
    HintFrom(p, Vector3(0.f));
    OrientByNormals(p);
    Mesh m;
    Append(m, Faceted(p));
    return m;
}

// A plump heart in the view: its outline at the rim, swelling toward the
// middle front and back like a cushion.
Mesh Heart() {
    constexpr int kOutline = 64, kFine = 2048;
    // The curve crowds its points into the notch; spaced evenly along its
    // length instead, the cushion has no slivers there.
    std::vector<Vector2> fine;
    std::vector<float> along{0.f};
    for (int k = 0; k <= kFine; ++k) {
        float t = 2.f * kPi * static_cast<float>(k) / kFine;
        float s = std::sin(t);
        fine.emplace_back(16.f * s * s * s, 13.f * std::cos(t) - 5.f * std::cos(2 * t) -
                                                2.f * std::cos(3 * t) - std::cos(4 * t));
        if (k > 0) along.push_back(along.back() + glm::length(fine[k] - fine[k - 1]));
    }
    std::vector<Vector2> outline;
    Vector2 lo(1e9f), hi(-1e9f);
    size_t j = 0;
    for (int k = 0; k < kOutline; ++k) {
        float want = along.back() * static_cast<float>(k) / kOutline;
        while (j + 1 < along.size() && along[j + 1] < want) ++j;
        float span = along[j + 1] - along[j];
        float f = span > 0 ? (want - along[j]) / span : 0.f;
        Vector2 q = fine[j] + (fine[j + 1] - fine[j]) * f;
        outline.push_back(q);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    Vector2 mid = (lo + hi) * 0.5f;
    float reach = 0;
    for (Vector2& q : outline) {
        q -= mid;
        reach = std::max(reach, glm::length(q));
    }
    for (Vector2& q : outline) q *= 0.97f * R / reach;

    const float depth = 0.42f * R;
    const float shares[] = {1.f, 0.93f, 0.8f, 0.6f, 0.33f};
    Piece p;
    for (int k = 0; k < kOutline; ++k) p.Add({outline[k].x, outline[k].y, 0.f}, {});
    auto ring = [&](int r, int k) -> uint32_t { return static_cast<uint32_t>(r * kOutline + k); };
    for (float side : {-1.f, 1.f}) {
        // Rings of this side; ring 0 is the shared rim.
        std::vector<uint32_t> first{0};
        for (size_t r = 1; r < std::size(shares); ++r) {
            first.push_back(static_cast<uint32_t>(p.v.size()));
            float z = side * depth * std::sqrt(1.f - shares[r] * shares[r]);
            for (int k = 0; k < kOutline; ++k)
                p.Add({outline[k].x * shares[r], outline[k].y * shares[r], z}, {});
        }
        uint32_t tip = p.Add({0, 0, side * depth}, {});
        auto at = [&](size_t r, int k) {
            return r == 0 ? ring(0, k) : first[r] + static_cast<uint32_t>(k);
        };
        for (size_t r = 0; r + 1 < first.size(); ++r)
            for (int k = 0; k < kOutline; ++k) {
                int k1 = (k + 1) % kOutline;
                if (side < 0)
                    p.Quad(at(r, k), at(r, k1), at(r + 1, k1), at(r + 1, k));
                else
                    p.Quad(at(r, k), at(r + 1, k), at(r + 1, k1), at(r, k1));
            }
        size_t last = first.size() - 1;
        for (int k = 0; k < kOutline; ++k) {
            int k1 = (k + 1) % kOutline;
            if (side < 0)
                p.Tri(at(last, k), at(last, k1), tip);
            else
                p.Tri(at(last, k), tip, at(last, k1));
        }
    }
    // The notch between the lobes is hollow, so hints from the middle
    // cannot orient it; the two sides are wound opposite ways instead.
    OrientClosed(p);
    HintFrom(p, Vector3(0.f));
    SmoothNormals(p);
    Mesh m;
    Append(m, p);
    return m;
}

// A cube with rounded edges and corners: each face is a grid pulled onto
// the rounded surface, whose normals are known exactly.
Mesh Cube() {
    const float half = 0.185f, round = 0.06f, core = half - round;
    constexpr int kCells = 8;
    Piece p;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            auto first = static_cast<uint32_t>(p.v.size());
            for (int i = 0; i <= kCells; ++i)
                for (int j = 0; j <= kCells; ++j) {
                    Vector3 q(0.f);
                    q[axis] = sign * half;
                    q[u] = half * (2.f * static_cast<float>(i) / kCells - 1.f);
                    q[w] = half * (2.f * static_cast<float>(j) / kCells - 1.f);
                    Vector3 c = glm::clamp(q, Vector3(-core), Vector3(core));
                    Vector3 d = Normalized(q - c);
                    p.Add(c + d * round, d);
                }
            Grid(p, first, kCells, kCells);
        }
    OrientByNormals(p);
    Mesh m;
    Append(m, p);
    return m;
}

// A brilliant cut standing on its point: table on top, crown facets down to
// the girdle, the pavilion down to the point.
Mesh Gem() {
    constexpr int kSides = 8;
    const float tableY = 0.1f, tableR = 0.16f, girdleTop = 0.03f, girdleBottom = 0.f;
    const float girdleR = 0.96f * R;
    const Vector3 point(0, -0.21f, 0);
    Piece p;
    auto around = [](float turns, float radius, float y) {
        float a = 2.f * kPi * turns / kSides;
        return Vector3(std::sin(a) * radius, y, std::cos(a) * radius);
    };
    uint32_t centre = p.Add({0, tableY, 0}, {}), tip = p.Add(point, {});
    std::vector<uint32_t> table, top, bottom;
    for (int k = 0; k < kSides; ++k) {
        table.push_back(p.Add(around(k + 0.5f, tableR, tableY), {}));
        top.push_back(p.Add(around(static_cast<float>(k), girdleR, girdleTop), {}));
        bottom.push_back(p.Add(around(static_cast<float>(k), girdleR, girdleBottom), {}));
    }
    for (int k = 0; k < kSides; ++k) {
        int k1 = (k + 1) % kSides, k0 = (k + kSides - 1) % kSides;
        p.Tri(centre, table[k], table[k1]);
        p.Tri(top[k], top[k1], table[k]);
        p.Tri(table[k0], top[k], table[k]);
        p.Quad(top[k], top[k1], bottom[k1], bottom[k]);
        p.Tri(bottom[k], bottom[k1], tip);
    }
    HintFrom(p, Vector3(0.f));
    OrientByNormals(p);
    Mesh m;
    Append(m, Faceted(p));
    return m;
}

// A ring lying round the y axis.
Mesh Donut() {
    const float tube = 0.092f, ring = R - tube;
    constexpr int kAround = 36, kTube = 16;
    Piece p;
    for (int i = 0; i <= kAround; ++i) {
        float u = 2.f * kPi * static_cast<float>(i) / kAround;
        for (int j = 0; j <= kTube; ++j) {
            float v = 2.f * kPi * static_cast<float>(j) / kTube;
            Vector3 d(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            Vector3 centre(std::cos(u) * ring, 0, std::sin(u) * ring);
            p.Add(centre + d * tube, d);
        }
    }
    Grid(p, 0, kAround, kTube);
    OrientByNormals(p);
    Mesh m;
    Append(m, p);
    return m;
}

// A crown standing along y: a band with five points, a floor inside, a
// small ball on each point. Its front point faces -z, the way it is tipped
// toward the view.
Mesh Crown() {
    constexpr int kPoints = 5, kAround = 60;
    const float outer = 0.215f, inner = 0.18f, bottom = -0.16f, floor = -0.13f;
    const float valley = 0.015f, peak = 0.13f;
    auto dir = [](float a) { return Vector3(std::sin(a), 0, -std::cos(a)); };
    auto angle = [](int k) { return 2.f * kPi * static_cast<float>(k) / kAround; };
    auto top = [&](int k) {
        float f = std::fmod(static_cast<float>(k) * kPoints / kAround, 1.f);
        float rise = 1.f - 2.f * std::min(f, 1.f - f);
        return valley + (peak - valley) * rise;
    };
    const Vector3 up(0, 1, 0);
    Piece p;
    // Each band is its own strip so the rims stay crisp.
    auto band = [&](float r0, float y0, float r1, float y1, Vector3 hint, bool towardAxis,
                    bool zigzag0, bool zigzag1) {
        auto first = static_cast<uint32_t>(p.v.size());
        for (int k = 0; k <= kAround; ++k) {
            Vector3 d = dir(angle(k));
            Vector3 h = towardAxis ? -d : (hint == Vector3(0.f) ? d : hint);
            p.Add(d * r0 + up * (zigzag0 ? top(k) : y0), h);
            p.Add(d * r1 + up * (zigzag1 ? top(k) : y1), h);
        }
        for (int k = 0; k < kAround; ++k) {
            uint32_t a = first + 2 * k;
            p.Quad(a, a + 2, a + 3, a + 1);
        }
    };
    band(outer, bottom, outer, 0, Vector3(0.f), false, false, true);  // outside
    band(outer, 0, inner, 0, up, false, true, true);                  // top rim
    band(inner, 0, inner, floor, Vector3(0.f), true, true, false);    // inside
    band(inner, floor, 0, floor, up, false, false, false);            // floor
    band(outer, bottom, 0, bottom, -up, false, false, false);         // underside
    OrientByNormals(p);
    SmoothNormals(p);
    Mesh m;
    Append(m, p);
    for (int k = 0; k < kPoints; ++k) {
        Vector3 d = dir(2.f * kPi * static_cast<float>(k) / kPoints);
        Append(m, Sphere(d * (0.5f * (outer + inner)) + up * (peak + 0.02f), 0.03f, 12, 8));
    }
    return m;
}

}  // namespace

Mesh KnobMesh::Build(const std::string& shape) {
    Mesh m;
    if (shape == "star")
        m = Star();
    else if (shape == "heart")
        m = Heart();
    else if (shape == "cube")
        m = Cube();
    else if (shape == "gem")
        m = Gem();
    else if (shape == "donut")
        m = Donut();
    else if (shape == "crown")
        m = Crown();
    else
        m = Ball();
    m.indexFormat = Mesh::FormatFor(m.vertices.size());
    m.RecalculateBounds();
    return m;
}

bool KnobMesh::IsShape(const std::string& shape) {
    return std::find(std::begin(Shapes), std::end(Shapes), shape) != std::end(Shapes);
}

std::shared_ptr<Mesh> KnobMesh::For(const std::string& shape) {
    // Built once for the process and shared by every game; games on other
    // threads may ask at the same time.
    static std::mutex builtMutex;
    static std::map<std::string, std::shared_ptr<Mesh>> built;
    const std::string& name = IsShape(shape) ? shape : "ball";
    std::lock_guard lock(builtMutex);
    auto& mesh = built[name];
    if (!mesh) mesh = std::make_shared<Mesh>(Build(name));
    return mesh;
}

}  // namespace tanglo
