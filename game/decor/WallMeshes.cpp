// Written by hand on the mesh draft: no library here makes bevelled
// extrusions, and the shapes are a few dozen vertices each. Every face has
// its own vertices so the lighting shows crisp edges.
#include "game/decor/WallMeshes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/mesh/MeshDraft.h"

namespace tanglo {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSegments = 6;
constexpr int kRoundSegments = 32;

// A counter-clockwise outline on the footprint plane, written as (x, z).
using Outline = std::vector<Vector2>;

Outline RoundedRect(float x0, float x1, float z0, float z1, float r) {
    r = std::max(0.f, std::min({r, (x1 - x0) / 2, (z1 - z0) / 2}));
    Outline o;
    const Vector2 centres[] = {
        {x1 - r, z0 + r}, {x1 - r, z1 - r}, {x0 + r, z1 - r}, {x0 + r, z0 + r}};
    for (int c = 0; c < 4; ++c) {
        float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
        int steps = r > 0 ? kArcSegments : 0;
        for (int k = 0; k <= steps; ++k) {
            float t = start + (steps ? static_cast<float>(k) / steps : 0.f) * kPi / 2;
            o.push_back(centres[c] + r * Vector2(std::cos(t), std::sin(t)));
        }
    }
    return o;
}

Outline Circle(float r) {
    Outline o;
    for (int k = 0; k < kRoundSegments; ++k) {
        float t = 2 * kPi * static_cast<float>(k) / kRoundSegments;
        o.push_back(r * Vector2(std::cos(t), std::sin(t)));
    }
    return o;
}

class Builder {
public:
    // The footprint plane is x-z; height runs along +y.
    static Vector3 At(Vector2 p, float y) { return {p.x, y, p.y}; }

    // A wall band between two outlines of the same length, facing outward
    // for counter-clockwise outlines (seen from +y).
    void Band(const Outline& low, float yLow, const Outline& high, float yHigh) {
        size_t n = low.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Quad(At(low[i], yLow), At(high[i], yHigh), At(high[j], yHigh), At(low[j], yLow));
        }
    }
    // A convex cap at height y, facing +y (fan from its first point).
    void Cap(const Outline& o, float y) {
        int base = d.VertexCount();
        for (const Vector2& p : o) d.vertices.push_back(At(p, y));
        for (int k = 1; k + 1 < static_cast<int>(o.size()); ++k)
            d.triangles.insert(d.triangles.end(), {base, base + k + 1, base + k});
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 e) {
        int base = d.VertexCount();
        d.vertices.insert(d.vertices.end(), {a, b, c, e});
        d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::shared_ptr<Mesh> Finish(const char* what) {
        auto mesh = std::make_shared<Mesh>();
        try {
            d.ToMesh(*mesh);
            mesh->RecalculateNormals();
        } catch (const std::invalid_argument& e) {
            Debug::LogError(std::string("WallMeshes: ") + what + " not built: " + e.what());
        }
        return mesh;
    }

    MeshDraft d;
};

Outline Inset(const Outline& o, float by, Vector2 centre) {
    // Only for the shapes here, which are convex and roughly round about
    // their centre: each point is pulled toward the centre by `by`.
    Outline out;
    for (const Vector2& p : o) {
        Vector2 v = p - centre;
        float len = std::sqrt(v.x * v.x + v.y * v.y);
        out.push_back(len > by ? centre + v * ((len - by) / len) : centre);
    }
    return out;
}

// A convex outline extruded to `height` with a bevel of `bevel` round its
// top edge.
std::shared_ptr<Mesh> Bevelled(const Outline& o, Vector2 centre, float height, float bevel,
                               const char* what) {
    Builder b;
    bevel = std::min(bevel, height * 0.5f);
    Outline top = Inset(o, bevel, centre);
    b.Band(o, 0, o, height - bevel);
    b.Band(o, height - bevel, top, height);
    b.Cap(top, height);
    return b.Finish(what);
}

}  // namespace

std::shared_ptr<Mesh> WallMeshes::Post(float height) {
    return Bevelled(RoundedRect(-0.5f, 0.5f, -0.5f, 0.5f, 0.3f), {0, 0}, height, 0.08f, "post");
}

std::shared_ptr<Mesh> WallMeshes::Bar(float zLow, float zHigh, float height) {
    // The bevel runs along the long sides only: the ends butt into posts.
    Builder b;
    float bevel = std::min({0.06f, height * 0.5f, (zHigh - zLow) * 0.3f});
    float zl = zLow + bevel, zh = zHigh - bevel, yb = height - bevel;
    // Sides (outward +z and -z), bevels and top; the ends (±x) close it.
    b.Quad({-0.5f, 0, zHigh}, {0.5f, 0, zHigh}, {0.5f, yb, zHigh}, {-0.5f, yb, zHigh});
    b.Quad({0.5f, 0, zLow}, {-0.5f, 0, zLow}, {-0.5f, yb, zLow}, {0.5f, yb, zLow});
    b.Quad({-0.5f, yb, zHigh}, {0.5f, yb, zHigh}, {0.5f, height, zh}, {-0.5f, height, zh});
    b.Quad({0.5f, yb, zLow}, {-0.5f, yb, zLow}, {-0.5f, height, zl}, {0.5f, height, zl});
    b.Quad({-0.5f, height, zh}, {0.5f, height, zh}, {0.5f, height, zl}, {-0.5f, height, zl});
    for (float x : {-0.5f, 0.5f}) {
        Outline end = {{zLow, 0}, {zHigh, 0}, {zHigh, yb}, {zh, height}, {zl, height}, {zLow, yb}};
        int base = b.d.VertexCount();
        for (const Vector2& p : end) b.d.vertices.push_back({x, p.y, p.x});
        for (int k = 1; k + 1 < static_cast<int>(end.size()); ++k) {
            if (x > 0)
                b.d.triangles.insert(b.d.triangles.end(), {base, base + k + 1, base + k});
            else
                b.d.triangles.insert(b.d.triangles.end(), {base, base + k, base + k + 1});
        }
    }
    return b.Finish("bar");
}

std::shared_ptr<Mesh> WallMeshes::EndCap(float height) {
    Outline o;
    // Counter-clockwise seen from +y: the straight side at +x, then round
    // the far end.
    o.push_back({0.5f, -0.5f});
    o.push_back({0.5f, 0.5f});
    const int steps = 12;
    for (int k = 0; k <= steps; ++k) {
        float t = kPi / 2 + kPi * static_cast<float>(k) / steps;
        o.push_back({-1.f + 0.5f * std::cos(t), 0.5f * std::sin(t)});
    }
    return Bevelled(o, {-0.4f, 0}, height, 0.12f, "end cap");
}

std::shared_ptr<Mesh> WallMeshes::Ring(float outer, float inner, float height) {
    Builder b;
    Outline out = Circle(outer), in = Circle(inner);
    float bevel = std::min(0.03f, (outer - inner) * 0.25f);
    Outline outTop = Circle(outer - bevel), inTop = Circle(inner + bevel);
    b.Band(out, 0, out, height - bevel);
    b.Band(out, height - bevel, outTop, height);
    // The inner faces look toward the centre: walk the outline backwards.
    Outline inRev(in.rbegin(), in.rend()), inTopRev(inTop.rbegin(), inTop.rend());
    b.Band(inRev, 0, inRev, height - bevel);
    b.Band(inRev, height - bevel, inTopRev, height);
    size_t n = outTop.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        b.Quad(Builder::At(outTop[i], height), Builder::At(inTop[i], height),
               Builder::At(inTop[j], height), Builder::At(outTop[j], height));
    }
    return b.Finish("ring");
}

std::shared_ptr<Mesh> WallMeshes::Plate() {
    Builder b;
    // Faces -z, toward the camera: counter-clockwise as seen from there.
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return b.Finish("plate");
}

}  // namespace tanglo
