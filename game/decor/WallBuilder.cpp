// The looks: a board frame (the group) has tall posts and rails with a
// lower rim round it and a tray under the board; the inner kinds are low,
// under the height of a rope's tube, so a rope dragged over one lies on it
// instead of vanishing into it. None of them has a collider.
#include "game/decor/WallBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "game/decor/CircleWall3D.h"
#include "game/decor/FlexWall.h"
#include "game/decor/FlexWallGroup.h"
#include "game/decor/FlexWallHorizontal.h"
#include "game/decor/WallLook.h"
#include "game/decor/WallMeshes.h"
#include "platform/core/Debug.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

namespace {

// Turns a piece from its authored frame (height along y) to the board's
// (height toward the camera, along -z), then about the board's normal so
// an edge's local x runs along it and its local +z looks out of the wall.
Quaternion Standing(float turnDegrees) {
    return AngleAxis(turnDegrees, {0, 0, 1}) * AngleAxis(-90, {1, 0, 0});
}

struct RectLook {
    float post, bar, centre;  // heights
    bool hasCenter;           // a frame has none: it would cover the board
    WallLook::Part material;
    float bgDepth;  // z of the background plate, behind the board plane
};

struct Meshes {
    std::shared_ptr<Mesh> post, bar, centre, plate;
};

Meshes MakeMeshes(const RectLook& look, float corner) {
    // The edges' footprint stops short on the inside by the hollow offset,
    // so a hollow wall's edges are flush with the corners' outer faces and
    // a solid wall's with their inner faces.
    float outer = 0.5f - FlexWall::HollowMidPartOffset / corner;
    return {WallMeshes::Post(look.post), WallMeshes::Bar(-0.5f, outer, look.bar),
            WallMeshes::Post(look.centre), WallMeshes::Plate()};
}

Node& Piece(World& w, Node& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
            WallLook::Part part, Quaternion turn, Vector3 scale) {
    Node& n = w.CreateNode(name, &parent);
    n.SetLocalRotation(turn);
    n.SetLocalScale(scale);
    n.AddComponent<MeshFilter>().SetMesh(mesh);
    n.AddComponent<MeshRenderer>().SetSharedMaterial(WallLook::Material(part));
    return n;
}

FlexWall& BuildRect(World& w, Node& n, const RectLook& look, float a) {
    // One mesh set per look and corner size, shared by every wall of it.
    Meshes m = MakeMeshes(look, a);
    auto& wall = n.AddComponent<FlexWall>();
    const Vector3 corner(a, 1, a);
    const Vector3 edge(1, 1, a);
    wall.TopLeft = &Piece(w, n, "TopLeft", m.post, look.material, Standing(0), corner);
    wall.TopCenter = &Piece(w, n, "TopCenter", m.bar, look.material, Standing(0), edge);
    wall.TopRight = &Piece(w, n, "TopRight", m.post, look.material, Standing(0), corner);
    wall.CenterLeft = &Piece(w, n, "CenterLeft", m.bar, look.material, Standing(90), edge);
    if (look.hasCenter)
        wall.Center = &Piece(w, n, "Center", m.centre, look.material, Standing(0), {1, 1, 1});
    wall.CenterRight = &Piece(w, n, "CenterRight", m.bar, look.material, Standing(-90), edge);
    wall.BottomLeft = &Piece(w, n, "BottomLeft", m.post, look.material, Standing(0), corner);
    wall.BottomCenter = &Piece(w, n, "BottomCenter", m.bar, look.material, Standing(180), edge);
    wall.BottomRight = &Piece(w, n, "BottomRight", m.post, look.material, Standing(0), corner);
    Node& bg = Piece(w, n, "Bg", m.plate, WallLook::Part::Tray, Quaternion(1, 0, 0, 0), {1, 1, 1});
    bg.SetLocalPosition({0, 0, look.bgDepth});
    wall.Bg = &bg;
    return wall;
}

const RectLook kFrameMain{0.26f, 0.2f, 0.06f, false, WallLook::Part::Frame, 0.004f};
const RectLook kFrameRim{0.13f, 0.11f, 0.04f, false, WallLook::Part::Rim, 0.008f};
const RectLook kInner{0.07f, 0.06f, 0.045f, true, WallLook::Part::Inner, 0.003f};

// The builders set up the authored pieces and hand back a function that
// runs the layout from the record's fields.
using LayOut = std::function<void()>;

LayOut BuildGroup(World& w, Node& n, const WallData& d) {
    const float a = WallBuilder::CornerSize(WallKind::FlexWallGroup);
    auto& group = n.AddComponent<FlexWallGroup>();
    Node& mainNode = w.CreateNode("Main", &n);
    FlexWall& main = BuildRect(w, mainNode, kFrameMain, a);
    Node& rimNode = w.CreateNode("Secondary", &n);
    FlexWall& rim = BuildRect(w, rimNode, kFrameRim, a);
    group.Main = &main;
    group.Secondary = &rim;
    return [&group, &main, &rim, d] {
        group.SizeX = d.size.x;
        group.SizeY = d.size.y;
        group.SecondaryOffset = d.SecondaryOffset;
        // The file keeps one switch of each for the pair.
        for (FlexWall* f : {&main, &rim}) {
            f->IsSolid = d.IsSolid;
            f->BgEnabled = d.BgEnabled;
        }
        group.UpdatePositions();
    };
}

LayOut BuildFlex(World& w, Node& n, const WallData& d) {
    FlexWall& wall = BuildRect(w, n, kInner, WallBuilder::CornerSize(WallKind::FlexWall));
    return [&wall, d] {
        wall.SizeX = d.size.x;
        wall.SizeY = d.size.y;
        wall.IsSolid = d.IsSolid;
        wall.BgEnabled = d.BgEnabled;
        wall.UpdatePositions();
    };
}

LayOut BuildHorizontal(World& w, Node& n, const WallData& d) {
    const float a = WallBuilder::CornerSize(WallKind::FlexWallHorizontal);
    // Low enough for a rope's tube (radius 0.1) to lie over it.
    constexpr float kHeight = 0.28f;
    auto& wall = n.AddComponent<FlexWallHorizontal>();
    // The caps a little taller than the middle, which runs into them.
    auto cap = WallMeshes::EndCap(kHeight * 1.25f);
    auto mid = WallMeshes::Bar(-0.35f, 0.35f, kHeight);
    const Vector3 s(a, a, a);
    wall.CenterLeft = &Piece(w, n, "CenterLeft", cap, WallLook::Part::Inner, Standing(0), s);
    wall.Center = &Piece(w, n, "Center", mid, WallLook::Part::Inner, Standing(0), s);
    wall.CenterRight = &Piece(w, n, "CenterRight", cap, WallLook::Part::Inner, Standing(180), s);
    return [&wall, d] {
        wall.SizeX = d.size.x;
        wall.UpdatePositions();
    };
}

LayOut BuildCircle(World& w, Node& n, const WallData& d) {
    auto& wall = n.AddComponent<CircleWall3D>();
    wall.ReferenceSize = WallBuilder::CircleReferenceSize;
    auto ring = WallMeshes::Ring(WallBuilder::CircleOuterRadius,
                                 WallBuilder::CircleOuterRadius - 0.12f, 0.08f);
    Piece(w, n, "Visual", ring, WallLook::Part::Inner, Standing(0), {1, 1, 1});
    // Visual is left unset: the layout takes the first child, as authored.
    return [&wall, d] {
        wall.Size = d.size.x;
        wall.UpdateSize();
    };
}

Node& BuildWall(World& w, Node& parent, const WallData& d, size_t index, LayOut* layOut) {
    Node& n = w.CreateNode(WallBuilder::NodeName(index), &parent);
    n.SetLocalPosition({d.position.x, d.position.y, 0});
    LayOut run;
    switch (d.kind) {
        case WallKind::FlexWallGroup:
            run = BuildGroup(w, n, d);
            break;
        case WallKind::FlexWall:
            run = BuildFlex(w, n, d);
            break;
        case WallKind::FlexWallHorizontal:
            run = BuildHorizontal(w, n, d);
            break;
        case WallKind::CircleWall3D:
            run = BuildCircle(w, n, d);
            break;
    }
    n.AddComponent<WallLook>();
    if (layOut) *layOut = run;
    return n;
}

void Collect(const Node& n, const std::string& prefix, std::vector<WallPieceData>& out) {
    for (size_t i = 0; i < n.childCount(); ++i) {
        const Node& c = *n.GetChild(i);
        std::string path = prefix.empty() ? c.name() : prefix + "/" + c.name();
        out.push_back({path, c.localPosition(), c.localScale(), c.activeSelf()});
        Collect(c, path, out);
    }
}

std::string Text(Vector3 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) <= WallBuilder::Tolerance &&
           std::abs(a.y - b.y) <= WallBuilder::Tolerance &&
           std::abs(a.z - b.z) <= WallBuilder::Tolerance;
}

}  // namespace

float WallBuilder::CornerSize(WallKind kind) {
    switch (kind) {
        case WallKind::FlexWallGroup:
            return 0.2f;
        case WallKind::FlexWall:
            return 0.25f;
        case WallKind::FlexWallHorizontal:
            return 0.25f;
        case WallKind::CircleWall3D:
            return 0.f;
    }
    return 0.f;
}

Node& WallBuilder::Build(World& world, Node& parent, const WallData& wall, size_t index) {
    Node& n = BuildWall(world, parent, wall, index, nullptr);
    for (const WallPieceData& p : wall.pieces) {
        Node* piece = n.Find(p.node);
        if (!piece) {
            Debug::LogError("WallBuilder: " + std::string(WallKindName(wall.kind)) + " " +
                            NodeName(index) + " has no node \"" + p.node + "\"; piece left out");
            continue;
        }
        piece->SetLocalPosition(p.position);
        piece->SetLocalScale(p.scale);
        piece->SetActive(p.active);
    }
    return n;
}

Node& WallBuilder::BuildLaidOut(World& world, Node& parent, const WallData& wall, size_t index) {
    LayOut run;
    Node& n = BuildWall(world, parent, wall, index, &run);
    if (run) run();
    return n;
}

std::vector<WallPieceData> WallBuilder::Pieces(const Node& wall) {
    std::vector<WallPieceData> out;
    Collect(wall, "", out);
    return out;
}

std::vector<WallPieceData> WallBuilder::LaidOut(const WallData& wall) {
    World scratch;
    Node& root = scratch.CreateNode("Walls");
    return Pieces(BuildLaidOut(scratch, root, wall, 0));
}

std::vector<std::string> WallBuilder::Differences(const WallData& wall) {
    std::vector<std::string> out;
    std::vector<WallPieceData> want = LaidOut(wall);
    for (const WallPieceData& w : want) {
        auto it = std::find_if(wall.pieces.begin(), wall.pieces.end(),
                               [&](const WallPieceData& p) { return p.node == w.node; });
        if (it == wall.pieces.end()) {
            out.push_back(w.node + ": not stored");
            continue;
        }
        if (!Near(it->position, w.position))
            out.push_back(w.node + ": stored position " + Text(it->position) +
                          " but the layout gives " + Text(w.position));
        if (!Near(it->scale, w.scale))
            out.push_back(w.node + ": stored scale " + Text(it->scale) + " but the layout gives " +
                          Text(w.scale));
        if (it->active != w.active)
            out.push_back(w.node + ": stored " + (it->active ? "active" : "hidden") +
                          " but the layout " + (w.active ? "shows it" : "hides it"));
    }
    for (const WallPieceData& p : wall.pieces)
        if (std::none_of(want.begin(), want.end(),
                         [&](const WallPieceData& w) { return w.node == p.node; }))
            out.push_back(p.node + ": stored, but a " + std::string(WallKindName(wall.kind)) +
                          " has no such node");
    return out;
}

}  // namespace tanglo
