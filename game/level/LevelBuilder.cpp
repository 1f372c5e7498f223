// The authored look of a board lives here: piece sizes, meshes and the few
// materials that are not the theme's. Everything a piece reads in its Awake
// is set before Instantiate wakes the tree.
#include "game/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "game/level/Level.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/SnapVisual.h"
#include "game/level/WallPin.h"
#include "game/rope/ColorSymbol.h"
#include "game/rope/GameConstants.h"
#include "game/rope/KnobLook.h"
#include "game/rope/KnobMesh.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "platform/core/Debug.h"
#include "platform/mesh/MeshDraft.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tanglo {

namespace {

// Sizes in world units. The camera looks along +z, so "up" toward the
// viewer is -z: pieces stand from z = 0 toward negative z.
constexpr float kHoleRadius = 0.32f;
constexpr float kHoleHeight = 0.06f;
// The hole's mouth: a dark floor sunk below its rim, where the rope comes up.
constexpr float kMouthRadius = 0.19f;
constexpr float kMouthHeight = 0.015f;
constexpr float kSocketRadius = 0.42f;
constexpr float kSocketHeight = 0.08f;
// The knob's body stands this far toward the camera from the rope's end, so
// its rounded underside clears the rims of the pieces it is dragged over.
constexpr float kKnobLift = 0.4f;
constexpr float kPinHeight = 0.3f;
constexpr float kObstacleHeight = 0.2f;
constexpr int kRoundSegments = 24;
// Rings of the snap highlight grow outward from just beyond the socket.
constexpr float kFirstRingScale = 1.0f;
constexpr float kRingScaleStep = 0.35f;
constexpr const char* kRingSprite = "ring";
// The socket's face is a target: faint rings at even steps inward from its
// edge (one per highlight ring) around a dot where the knob is pinned.
constexpr float kMarkOuter = 0.78f;  // of the socket's diameter
constexpr float kMarkInner = 0.3f;
constexpr float kMarkDot = 0.16f;
const Color kMarkColor{1.f, 1.f, 1.f, 0.55f};
// World units across the colour symbols, each within its piece's face.
constexpr float kHoleSymbolSize = 0.3f;
constexpr float kKnobSymbolSize = 0.32f;
constexpr float kSocketSymbolSize = 0.4f;
constexpr float kHoleSymbolLift = 0.05f;
constexpr float kKnobSymbolLift = 0.45f;

float SignedArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping over a counter-clockwise outline; outlines here are simple
// (the loader checks) and small, so the quadratic walk is fine.
std::vector<int> Triangulate(const std::vector<Vector2>& ccw) {
    std::vector<int> idx(ccw.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<int> tris;
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i],
                c = idx[(i + 1) % idx.size()];
            if (Cross(ccw[a], ccw[b], ccw[c]) <= 0) continue;
            bool empty = true;
            for (int k : idx)
                if (k != a && k != b && k != c && InTriangle(ccw[k], ccw[a], ccw[b], ccw[c]))
                    empty = false;
            if (!empty) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // numerically stuck: draw what we have
    }
    if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return tris;
}

// A flat-topped solid over an outline: the top faces the camera at
// z = -height, the walls run down to z = 0.
std::shared_ptr<Mesh> Prism(std::vector<Vector2> outline, float height) {
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    MeshDraft d;
    int n = static_cast<int>(outline.size());
    for (const Vector2& p : outline) d.vertices.push_back({p.x, p.y, -height});
    // Seen from the camera (at -z) the outline runs clockwise, so the cap's
    // triangles are flipped to face it.
    auto cap = Triangulate(outline);
    for (size_t t = 0; t + 2 < cap.size(); t += 3)
        d.triangles.insert(d.triangles.end(), {cap[t], cap[t + 2], cap[t + 1]});
    for (int i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        int base = d.VertexCount();
        d.vertices.insert(d.vertices.end(),
                          {{a.x, a.y, -height}, {b.x, b.y, -height}, {b.x, b.y, 0}, {a.x, a.y, 0}});
        d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    try {
        d.ToMesh(*mesh);
        mesh->RecalculateNormals();
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("LevelBuilder: mesh not built: ") + e.what());
    }
    return mesh;
}

std::vector<Vector2> CircleOutline(float radius) {
    std::vector<Vector2> out;
    for (const Vector3& p : MeshDraft::PointsOnCircleXY(radius, kRoundSegments))
        out.push_back(XY(p));
    return out;
}

// A flat-topped ring: the top faces the camera at z = -height, the outer
// and inner walls run down to z = 0.
std::shared_ptr<Mesh> RingPrism(float outer, float inner, float height) {
    MeshDraft d;
    auto out = MeshDraft::PointsOnCircleXY(outer, kRoundSegments);
    auto in = MeshDraft::PointsOnCircleXY(inner, kRoundSegments);
    int n = kRoundSegments;
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 e) {
        int base = d.VertexCount();
        d.vertices.insert(d.vertices.end(), {a, b, c, e});
        d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    Vector3 top(0, 0, -height);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // The circle points run clockwise seen from the camera; each quad
        // is wound to face away from the ring's body.
        quad(out[i] + top, in[i] + top, in[j] + top, out[j] + top);
        quad(out[i] + top, out[j] + top, out[j], out[i]);
        quad(in[j] + top, in[i] + top, in[i], in[j]);
    }
    auto mesh = std::make_shared<Mesh>();
    try {
        d.ToMesh(*mesh);
        mesh->RecalculateNormals();
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("LevelBuilder: ring mesh not built: ") + e.what());
    }
    return mesh;
}

// Materials of the authored pieces that the theme does not provide. Shared
// like any material asset; pieces that recolour take their own copy.
const MaterialPtr& PinRedMaterial() {
    static const MaterialPtr m =
        std::make_shared<Material>("WallPinRed", Color(1.f, 0.12f, 0.16f, 1.f));
    return m;
}
const MaterialPtr& ObstacleMaterial() {
    static const MaterialPtr m =
        std::make_shared<Material>("Obstacle", Color(0.33f, 0.36f, 0.42f, 1.f));
    return m;
}
const MaterialPtr& RopeTubeMaterial() {
    static const MaterialPtr m = [] {
        auto r = std::make_shared<Material>("RopeTube");
        r->SetMainTexture("rope");
        return r;
    }();
    return m;
}
const MaterialPtr& MouthMaterial() {
    static const MaterialPtr m =
        std::make_shared<Material>("HoleMouth", Color(0.13f, 0.12f, 0.17f, 1.f));
    return m;
}
const MaterialPtr& PieceMaterial() {
    static const MaterialPtr m = std::make_shared<Material>("Piece");
    return m;
}

MeshRenderer& AddMesh(Node& n, std::shared_ptr<Mesh> mesh, const MaterialPtr& material) {
    n.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

Vector3 On(Vector2 p, float z = 0) {
    return {p.x, p.y, z};
}

// The colour symbol over a piece, hidden until the board shows symbols.
ColorSymbol& AddSymbol(World& w, Node& parent, RopeColor color, MeshRenderer& piece, float size,
                       float lift = 0) {
    Node& n = w.CreateNode(LevelNodeNames::Symbol, &parent);
    n.AddComponent<SpriteRenderer>().SetEnabled(false);
    auto& symbol = n.AddComponent<ColorSymbol>();
    symbol.Color = color;
    symbol.Piece = &piece;
    symbol.Size = size;
    symbol.Lift = lift;
    return symbol;
}

Node& BuildRopeVisual(World& w, Node* parent) {
    Node& n = w.CreateNode(LevelNodeNames::RopeVisual, parent);
    n.AddComponent<MeshFilter>();
    n.AddComponent<MeshRenderer>().SetSharedMaterial(RopeTubeMaterial());
    n.AddComponent<Rope3DVisual>();
    return n;
}

Node& BuildRopeColliders(World& w, Node* parent) {
    Node& n = w.CreateNode(LevelNodeNames::RopeColliders, parent);
    n.SetLayer(LayerMask::NameToLayer(GameConstants::RopeLayer));
    n.AddComponent<EdgeCollider2D>();
    n.AddComponent<Rope3DColliders>();
    return n;
}

void BuildHole(World& w, Node& root, const HoleData& h, size_t i) {
    Node& hole = w.CreateNode("Hole " + std::to_string(i), &root);
    hole.SetLocalPosition(On(h.position));
    Node& visual = w.CreateNode(LevelNodeNames::Visual, &hole);
    MeshRenderer& holeRenderer =
        AddMesh(visual, RingPrism(kHoleRadius, kMouthRadius, kHoleHeight), PieceMaterial());
    Node& mouth = w.CreateNode(LevelNodeNames::Mouth, &hole);
    MeshRenderer& mouthRenderer =
        AddMesh(mouth, Prism(CircleOutline(kMouthRadius + 0.005f), kMouthHeight), MouthMaterial());
    // On the dark mouth, over the rope that rises from it to z = -1.
    AddSymbol(w, hole, h.color, mouthRenderer, kHoleSymbolSize, 1.f + kHoleSymbolLift);

    Node& ropeNode = w.CreateNode(LevelNodeNames::Rope, &hole);
    ropeNode.SetLocalPosition({0, 0, h.ropeDepth});
    Node& knobNode = w.CreateNode(LevelNodeNames::Knob, &ropeNode);
    knobNode.SetLayer(LayerMask::NameToLayer(GameConstants::PinLayer));
    knobNode.AddComponent<CircleCollider2D>(h.knobRadius);
    // The body is what the player sees: the skin's shape, held at the skin's
    // angle while the rope turns the knob's node.
    Node& body = w.CreateNode(LevelNodeNames::Body, &knobNode);
    body.AddComponent<KnobLook>().Lift = kKnobLift;
    MeshRenderer& knobRenderer = AddMesh(body, KnobMesh::For("ball"), PieceMaterial());
    auto& knob = knobNode.AddComponent<Rope3DKnob>();
    knob.GroundLayer = LayerMask::GetMask("Ground");
    knob.Renderer = &knobRenderer;
    // Over the rope's end, which stands at z = -1 under a pinned knob.
    AddSymbol(w, knobNode, h.color, knobRenderer, kKnobSymbolSize, kKnobSymbolLift);

    auto& rope = ropeNode.AddComponent<Rope3D>();
    rope.Knob = &knob;
    rope.KnobOffset = h.knobOffset;

    auto& rh = hole.AddComponent<RopeHole>();
    rh.RopeColor = h.color;
    rh.HoleVisual = &holeRenderer;
    rh.Rope = &rope;
    rh.VisualTemplate = BuildRopeVisual;
    rh.ColliderTemplate = BuildRopeColliders;
}

void BuildSocket(World& w, Node& root, const SocketData& s, size_t i) {
    Node& node = w.CreateNode("Socket " + std::to_string(i), &root);
    node.SetLocalPosition(On(s.position));
    Node& visual = w.CreateNode(LevelNodeNames::Visual, &node);
    MeshRenderer& face =
        AddMesh(visual, Prism(CircleOutline(kSocketRadius), kSocketHeight), PieceMaterial());
    ColorSymbol& symbol = AddSymbol(w, node, s.color, face, kSocketSymbolSize);
    // Drawn just over the socket's face; sprites take the depth of the
    // board, so a knob above still hides them.
    auto mark = [&](const std::string& name, const char* sprite, float share) {
        Node& m = w.CreateNode(name, &visual);
        m.SetLocalPosition({0, 0, -kSocketHeight - 0.005f});
        float size = 2 * kSocketRadius * share;
        m.SetLocalScale({size, size, 1});
        auto& sr = m.AddComponent<SpriteRenderer>();
        sr.sprite = sprite;
        sr.color = kMarkColor;
        symbol.Covers.push_back(&sr);
    };
    for (int r = 0; r < s.rings; ++r) {
        float t = s.rings > 1 ? static_cast<float>(r) / static_cast<float>(s.rings - 1) : 0.f;
        mark("Mark " + std::to_string(r), kRingSprite, kMarkOuter + (kMarkInner - kMarkOuter) * t);
    }
    mark("Dot", "circle", kMarkDot);
    Node& pin = w.CreateNode(LevelNodeNames::PinPoint, &node);
    pin.SetLocalPosition(s.pinPoint);

    Node& snapNode = w.CreateNode(LevelNodeNames::SnapVisual, &node);
    auto& snap = snapNode.AddComponent<SnapVisual>();
    for (int r = 0; r < s.rings; ++r) {
        // The holder gives the ring its size; the ring node itself is what
        // the highlight scales from 0 to 1.
        Node& size = w.CreateNode("Ring " + std::to_string(r), &snapNode);
        float scale = (kSocketRadius * 2) * (kFirstRingScale + kRingScaleStep * r);
        size.SetLocalScale({scale, scale, 1});
        Node& ring = w.CreateNode("Sprite", &size);
        auto& sprite = ring.AddComponent<SpriteRenderer>();
        sprite.sprite = kRingSprite;
        snap.VisualRenderers.push_back(&sprite);
    }

    node.AddComponent<BoxCollider>(s.snapCenter, s.snapSize);
    auto& socket = node.AddComponent<RopeSocket>();
    socket.SocketColor = s.color;
    socket.Visual = &visual;
    socket.PinPoint = &pin;
    socket.SnapVisual = &snap;
}

void BuildWallPin(World& w, Node& root, NavMapComponent& nav, const WallPinData& p, size_t i) {
    Node& node = w.CreateNode("WallPin " + std::to_string(i), &root);
    node.SetLocalPosition(On(p.position));
    node.SetLayer(LayerMask::NameToLayer(GameConstants::WallLayer));
    node.AddComponent<PolygonCollider2D>(p.polygon);
    Node& visual = w.CreateNode(LevelNodeNames::Visual, &node);
    MeshRenderer& body = AddMesh(visual, Prism(p.polygon, kPinHeight), PieceMaterial());
    Node& circleNode = w.CreateNode(LevelNodeNames::Circle, &node);
    circleNode.SetLocalPosition({0, 0, -kPinHeight - 0.01f});
    auto& circle = circleNode.AddComponent<SpriteRenderer>();
    circle.sprite = kRingSprite;

    Vector2 lo{1e30f}, hi{-1e30f};
    for (const Vector2& v : p.polygon) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    float across = p.polygon.empty() ? 0.f : std::min(hi.x - lo.x, hi.y - lo.y);
    AddSymbol(w, node, p.color, body, std::clamp(across * 0.55f, 0.12f, 0.4f));

    auto& pin = node.AddComponent<WallPin>();
    pin.Color = p.color;
    pin.Visual = &body;
    pin.Circle = &circle;
    pin.Red = PinRedMaterial();

    // The ropes detour on the map in world coordinates, so the outline is
    // taken through the pin's final transform (a turned holder included).
    std::vector<Vector2> world;
    for (const Vector2& v : p.polygon) world.push_back(XY(node.TransformPoint(On(v))));
    try {
        nav.map().AddPolygon(world);
    } catch (const std::invalid_argument& e) {
        Debug::LogError("LevelBuilder: wall pin " + std::to_string(i) +
                        " left out of the navigation map: " + e.what());
    }
}

void BuildObstacle(World& w, Node& root, const ObstacleData& o, size_t i) {
    Node& node = w.CreateNode("Obstacle " + std::to_string(i), &root);
    node.SetLocalPosition(On(o.position));
    node.AddComponent<Obstacle>();
    Node& visual = w.CreateNode(LevelNodeNames::Visual, &node);
    // The obstacle shows one material at a time (plain or warning), so all
    // its outlines share one mesh and one renderer.
    MeshDraft merged;
    for (const auto& poly : o.polygons) {
        auto part = Prism(poly, kObstacleHeight);
        int base = merged.VertexCount();
        merged.vertices.insert(merged.vertices.end(), part->vertices.begin(), part->vertices.end());
        for (uint32_t k : part->indices) merged.triangles.push_back(base + static_cast<int>(k));
    }
    auto mesh = std::make_shared<Mesh>();
    try {
        merged.ToMesh(*mesh);
        mesh->RecalculateNormals();
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("LevelBuilder: obstacle mesh not built: ") + e.what());
    }
    AddMesh(visual, std::move(mesh), ObstacleMaterial());
    int layer = LayerMask::NameToLayer(GameConstants::ObstacleLayer);
    for (size_t k = 0; k < o.polygons.size(); ++k) {
        Node& c = w.CreateNode("Collider " + std::to_string(k), &node);
        c.SetLayer(layer);
        c.AddComponent<PolygonCollider2D>(o.polygons[k]);
    }
}

Node& BuildLevel(const LevelData& d, const std::string& name, World& w, Node* parent) {
    Node& root = w.CreateNode(name, parent);
    auto& nav = root.AddComponent<NavMapComponent>();
    try {
        nav.map().SetStandOff(d.navStandOff);
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("LevelBuilder: default stand-off kept: ") + e.what());
    }
    auto& level = root.AddComponent<Level>();
    level.RotatedOffsetY = d.RotatedOffsetY;
    level.Map = &nav;
    for (size_t i = 0; i < d.holes.size(); ++i) BuildHole(w, root, d.holes[i], i);
    for (size_t i = 0; i < d.sockets.size(); ++i) BuildSocket(w, root, d.sockets[i], i);
    for (size_t i = 0; i < d.wallPins.size(); ++i) BuildWallPin(w, root, nav, d.wallPins[i], i);
    for (size_t i = 0; i < d.obstacles.size(); ++i) BuildObstacle(w, root, d.obstacles[i], i);
    // Build the visibility graph while the board loads, not on the first drag.
    nav.map().Prepare();
    return root;
}

}  // namespace

LevelTemplate MakeLevelTemplate(std::shared_ptr<const LevelData> data) {
    if (!data) data = std::make_shared<const LevelData>();
    LevelTemplate t;
    t.name = data->file.empty() ? data->name : std::filesystem::path(data->file).stem().string();
    if (t.name.empty()) t.name = "Level";
    t.data = data;
    t.build = [data, name = t.name](World& w, Node* parent) -> Node& {
        return BuildLevel(*data, name, w, parent);
    };
    return t;
}

std::vector<LevelTemplate> MakeLevelTemplates(const std::vector<LevelData>& levels) {
    std::vector<LevelTemplate> out;
    out.reserve(levels.size());
    for (const LevelData& d : levels)
        out.push_back(MakeLevelTemplate(std::make_shared<const LevelData>(d)));
    return out;
}

}  // namespace tanglo
