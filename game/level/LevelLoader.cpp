// Level files are hand-authored, so every field is checked where it is read
// and the first problem is reported with its JSON path. Unknown fields are
// rejected too: a misspelt "KnobOfset" would otherwise silently take the
// default.
#include "game/level/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/nav/NavMap.h"

namespace tanglo {

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BRing = bg::model::ring<BPoint>;

// Coordinates beyond this are surely a typo; a board is a few units wide.
constexpr double kMaxCoordinate = 1000;
// One range serves positions, depths, box sides and piece scales alike. It allows zero and
// negatives, so fields that must be positive are tested again after the read.
const AssetLimits kCoordinate{-kMaxCoordinate, kMaxCoordinate};

Vector2 Point2(const AssetValue& v) {
    // The result is dropped because the numbers are read again below one by one, which ties a
    // range error to the single component that caused it.
    static_cast<void>(v.Vec2());  // checks the shape
    // A bare 0 is also a null pointer constant, so the typed zero keeps the index from being
    // considered as a string key; 1 has no such second meaning.
    return {v[size_t{0}].Float(kCoordinate), v[1].Float(kCoordinate)};
}

Vector3 Point3(const AssetValue& v) {
    static_cast<void>(v.Vec3());
    return {v[size_t{0}].Float(kCoordinate), v[1].Float(kCoordinate), v[2].Float(kCoordinate)};
}

// A missing field and an explicit null both take the fallback. Anything else goes through Point3,
// so a malformed value is reported rather than replaced by the default.
Vector3 Point3Or(const AssetValue& v, Vector3 fallback) {
    return v.present() && !v.json().is_null() ? Point3(v) : fallback;
}

RopeColor Colour(const AssetValue& v) {
    // Only a string that names no colour is handled here, to list the accepted names; a missing or
    // non-string value falls through to Enum below.
    if (v.present() && v.json().is_string() && !ParseRopeColorName(v.json().get<std::string>())) {
        std::string known;
        // The cast relies on the colours being numbered from 0 to RopeColorCount - 1 without gaps.
        for (int i = 0; i < RopeColorCount; ++i)
            known += std::string(i ? ", " : "") + RopeColorName(static_cast<RopeColor>(i));
        v.Fail("unknown colour \"" + v.json().get<std::string>() + "\" (one of " + known + ")");
    }
    return v.Enum(ParseRopeColorName, "colour");
}

std::vector<Vector2> Polygon(const AssetValue& v) {
    std::vector<Vector2> poly;
    for (const AssetValue& p : v.Items()) poly.push_back(Point2(p));
    // PolygonProblem works on its own copy, so an outline written with its first vertex repeated
    // at the end is accepted and stored with that extra vertex still in it.
    if (auto problem = PolygonProblem(poly); !problem.empty()) v.Fail(problem);
    return poly;
}

HoleData ParseHole(const AssetValue& v) {
    v.OnlyKeys({"comment", "color", "position", "ropeDepth", "KnobOffset", "knobRadius"});
    HoleData h;
    h.color = Colour(v["color"]);
    h.position = Point2(v["position"]);
    h.ropeDepth = v["ropeDepth"].FloatOr(h.ropeDepth, kCoordinate);
    h.knobOffset = v["KnobOffset"].FloatOr(h.knobOffset, {0, kMaxCoordinate});
    h.knobRadius = v["knobRadius"].FloatOr(h.knobRadius, kCoordinate);
    // The coordinate range lets zero and negative radii through, so the lower bound is enforced
    // here.
    if (!(h.knobRadius > 0)) v["knobRadius"].Fail("must be greater than 0");
    return h;
}

SocketData ParseSocket(const AssetValue& v) {
    v.OnlyKeys({"comment", "color", "position", "PinPoint", "snapArea", "rings"});
    SocketData s;
    s.color = Colour(v["color"]);
    s.position = Point2(v["position"]);
    s.pinPoint = Point3Or(v["PinPoint"], s.pinPoint);
    AssetValue box = v["snapArea"];
    box.OnlyKeys({"comment", "center", "size"});
    // Centre and size fall back separately: giving only a centre z of 1 keeps the default depth of
    // 4, and the box then spans z -1 to 3.
    s.snapCenter = Point3Or(box["center"], s.snapCenter);
    s.snapSize = Point3Or(box["size"], s.snapSize);
    if (!(s.snapSize.x > 0 && s.snapSize.y > 0 && s.snapSize.z > 0))
        box["size"].Fail("every side must be greater than 0");
    s.rings = v["rings"].IntOr(s.rings, {LevelLimits::MinRings, LevelLimits::MaxRings});
    return s;
}

WallPinData ParseWallPin(const AssetValue& v) {
    v.OnlyKeys({"comment", "color", "position", "polygon"});
    WallPinData w;
    w.color = Colour(v["color"]);
    w.position = Point2(v["position"]);
    w.polygon = Polygon(v["polygon"]);
    return w;
}

ObstacleData ParseObstacle(const AssetValue& v) {
    v.OnlyKeys({"comment", "position", "polygons"});
    ObstacleData o;
    o.position = Point2(v["position"]);
    auto polygons = v["polygons"].Items();
    if (polygons.empty()) v["polygons"].Fail("an obstacle needs at least one polygon");
    // Each outline is judged alone; two polygons of one obstacle may overlap without complaint.
    for (const AssetValue& p : polygons) o.polygons.push_back(Polygon(p));
    return o;
}

WallPieceData ParseWallPiece(const AssetValue& v) {
    v.OnlyKeys({"comment", "node", "position", "scale", "active"});
    WallPieceData p;
    p.node = v["node"].String();
    if (p.node.empty()) v["node"].Fail("a piece needs the path of its node");
    // Placement and visibility are read without fallbacks, so the defaults in WallPieceData never
    // stand in for a field the stored layout lacks.
    p.position = Point3(v["position"]);
    p.scale = Point3(v["scale"]);
    p.active = v["active"].Bool();
    return p;
}

WallData ParseWall(const AssetValue& v) {
    v.OnlyKeys({"comment", "kind", "size", "position", "IsSolid", "BgEnabled", "SecondaryOffset",
                "pieces"});
    WallData w;
    // The kind has to be known before the size, because it decides whether the size is a number or
    // a pair: 0.6 becomes (0.6, 0) for a circle, while a rectangle needs something like [2, 3].
    w.kind = v["kind"].Enum(ParseWallKindName, "wall kind");
    AssetValue size = v["size"];
    // The one-sized kinds take a number, the rectangles [x, y].
    if (w.kind == WallKind::FlexWallHorizontal || w.kind == WallKind::CircleWall3D) {
        w.size = Vector2(size.Float({0, kMaxCoordinate}), 0.f);
    } else {
        w.size = Point2(size);
        if (w.size.x < 0 || w.size.y < 0) size.Fail("a wall's size cannot be negative");
    }
    w.position = Point2(v["position"]);
    w.IsSolid = v["IsSolid"].BoolOr(w.IsSolid);
    w.BgEnabled = v["BgEnabled"].BoolOr(w.BgEnabled);
    w.SecondaryOffset = v["SecondaryOffset"].FloatOr(w.SecondaryOffset, {0, kMaxCoordinate});
    for (const AssetValue& p : v["pieces"].Items()) {
        w.pieces.push_back(ParseWallPiece(p));
        // The new piece is compared with those before it, so a duplicate path is reported at its
        // second use. The list holds at least one piece here, and i + 1 keeps the last from being
        // compared with itself.
        for (size_t i = 0; i + 1 < w.pieces.size(); ++i)
            if (w.pieces[i].node == w.pieces.back().node)
                p["node"].Fail("node \"" + w.pieces.back().node + "\" is already given");
    }
    return w;
}

TutorialData ParseTutorial(const AssetValue& v) {
    v.OnlyKeys({"comment", "Active", "path"});
    TutorialData t;
    t.Active = v["Active"].BoolOr(false);
    // The path is optional even when Active is true, so users of the record must cope with an
    // active tutorial that has no points.
    for (const AssetValue& p : v["path"].ItemsOr()) t.path.push_back(Point2(p));
    return t;
}

SolutionMove ParseMove(const AssetValue& v, size_t holeCount) {
    v.OnlyKeys({"comment", "hole", "waypoints"});
    SolutionMove m;
    AssetValue hole = v["hole"];
    m.hole = hole.Int();
    // Later code indexes by this number without checking it again. With 3 holes, 0 to 2 pass and
    // both -1 and 3 are refused.
    if (m.hole < 0 || static_cast<size_t>(m.hole) >= holeCount)
        hole.Fail("hole " + std::to_string(m.hole) + " does not exist (the board has " +
                  std::to_string(holeCount) + " holes)");
    auto waypoints = v["waypoints"].Items();
    if (waypoints.empty()) v["waypoints"].Fail("a move needs at least one waypoint");
    for (const AssetValue& p : waypoints) m.waypoints.push_back(Point2(p));
    return m;
}

// Whole-board rules that no single field can check.
void CheckBoard(const LevelData& d, const AssetValue& root) {
    for (size_t i = 0; i < d.holes.size(); ++i) {
        const HoleData& h = d.holes[i];
        // One socket of the colour is enough, however many holes share it, and a socket whose
        // colour no hole uses is not an error.
        bool hasSocket = std::any_of(d.sockets.begin(), d.sockets.end(),
                                     [&](const SocketData& s) { return s.color == h.color; });
        if (!hasSocket)
            root["holes"][i]["color"].Fail(std::string("no socket takes a ") +
                                           RopeColorName(h.color) + " rope");
    }
    // The drag controller tests the knob's 3D position against the box, so
    // the box must reach the depth the knob of that colour is drawn at.
    for (size_t i = 0; i < d.sockets.size(); ++i) {
        const SocketData& s = d.sockets[i];
        // Half the depth goes to each side of the centre: centre 0 and size 4 give -2 to 2. Both
        // ends count as inside, so a rope at z 2 passes and one at 2.5 fails.
        float lo = s.snapCenter.z - s.snapSize.z * 0.5f, hi = s.snapCenter.z + s.snapSize.z * 0.5f;
        for (const HoleData& h : d.holes) {
            // Every hole is held against every socket of its colour, since its rope may be dropped
            // into any of them.
            if (h.color != s.color || (h.ropeDepth >= lo && h.ropeDepth <= hi)) continue;
            std::ostringstream msg;
            msg << "the snap area spans z " << lo << ".." << hi << " but the "
                << RopeColorName(h.color) << " knob sits at z " << h.ropeDepth;
            root["sockets"][i]["snapArea"].Fail(msg.str());
        }
    }
    // Holds, per hole, the index of the move that plays it, or -1 for none. Holes left at -1 are
    // not reported, so a partial or empty solution is accepted.
    std::vector<int> solvedBy(d.holes.size(), -1);
    for (size_t i = 0; i < d.solution.size(); ++i) {
        int h = d.solution[i].hole;
        if (solvedBy[h] >= 0)
            root["solution"][i]["hole"].Fail("hole " + std::to_string(h) +
                                             " is already played by solution[" +
                                             std::to_string(solvedBy[h]) + "]");
        solvedBy[h] = static_cast<int>(i);
    }
}

LevelData ParseRoot(const AssetValue& root) {
    // Tested before any field is looked up, so a file whose top level is an array or a number gets
    // a message about the whole document.
    if (!root.json().is_object())
        root.Fail("expected an object, got " + AssetValue::Describe(root.json()));
    root.OnlyKeys({"comment", "name", "RotatedOffsetY", "navStandOff", "holes", "sockets",
                   "wallPins", "obstacles", "walls", "tutorial", "solution"});
    LevelData d;
    d.file = root.file();
    // Without a name the board is called after its file, so "levels/003.json" gives "003".
    d.name = root["name"].StringOr(std::filesystem::path(root.file()).stem().string());
    d.RotatedOffsetY = root["RotatedOffsetY"].FloatOr(d.RotatedOffsetY, kCoordinate);
    d.navStandOff = root["navStandOff"].FloatOr(d.navStandOff);
    // Both ends are excluded, so the comparison is made here with strict signs; the default of
    // 0.05 passes.
    if (!(d.navStandOff > LevelLimits::MinStandOff && d.navStandOff < LevelLimits::MaxStandOff))
        root["navStandOff"].Fail("must lie between 0 and 0.1 (exclusive)");
    // Each item adds exactly one record, in file order. CheckBoard depends on this when it uses a
    // record's index to build the JSON path of an error.
    for (const AssetValue& v : root["holes"].ItemsOr()) d.holes.push_back(ParseHole(v));
    for (const AssetValue& v : root["sockets"].ItemsOr()) d.sockets.push_back(ParseSocket(v));
    for (const AssetValue& v : root["wallPins"].ItemsOr()) d.wallPins.push_back(ParseWallPin(v));
    for (const AssetValue& v : root["obstacles"].ItemsOr()) d.obstacles.push_back(ParseObstacle(v));
    for (const AssetValue& v : root["walls"].ItemsOr()) d.walls.push_back(ParseWall(v));
    if (root["tutorial"].present()) d.tutorial = ParseTutorial(root["tutorial"]);
    // Moves are read after the holes because their hole numbers are checked against the final
    // count.
    for (const AssetValue& v : root["solution"].ItemsOr())
        d.solution.push_back(ParseMove(v, d.holes.size()));
    // Runs last, once all lists are filled and each move's hole number is known to be a valid
    // index.
    CheckBoard(d, root);
    return d;
}

}  // namespace

std::string PolygonProblem(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> pts = polygon;
    // An explicitly closed outline is reduced to its distinct corners: a square given as 5 points
    // continues as 4. The size test keeps front and back from being called on an empty list.
    if (pts.size() > 1 && SqrMagnitude(pts.front() - pts.back()) < kSamePointSqr) pts.pop_back();
    if (pts.size() < 3)
        return "a polygon needs at least 3 vertices, got " + std::to_string(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y))
            return "vertex " + std::to_string(i) + " is not finite";
        // The modulo also compares the last vertex with the first, which catches an outline closed
        // twice: A, B, C, A, A loses one A above and fails here at vertex 3.
        if (SqrMagnitude(pts[i] - pts[(i + 1) % pts.size()]) < kSamePointSqr)
            return "vertex " + std::to_string(i) + " repeats the next one";
    }
    BRing ring;
    for (const Vector2& p : pts) ring.push_back(BPoint(p.x, p.y));
    // Boost's ring is closed by default and expects its first point again at the end, so the
    // vertex dropped above is put back in exact form.
    ring.push_back(ring.front());
    // Crossing first: a symmetric bow-tie has zero signed area too.
    if (bg::intersects(ring)) return "polygon crosses itself";
    // The sign of the area depends on the winding, so the absolute value lets outlines run either
    // way round.
    if (std::abs(bg::area(ring)) < LevelLimits::MinPolygonArea) return "polygon has no area";
    // The navigation map is the strictest user of these outlines; whatever
    // it would refuse must not get past the loader.
    if (auto navProblem = NavMap::PolygonError(pts)) return *navProblem;
    return {};
}

LevelData ParseLevel(const nlohmann::json& j, const std::string& file) {
    return Assets::ParseRecord(j, file, ParseRoot);
}

LevelData LoadLevelFile(const std::filesystem::path& path) {
    // Forward slashes on every platform keep the file name in messages and records the same
    // everywhere.
    std::string file = path.generic_string();
    std::error_code ec;
    // The error_code form returns false instead of throwing a filesystem_error, so a path that
    // cannot be examined also ends in the AssetError below.
    if (!std::filesystem::is_regular_file(path, ec))
        throw AssetError(file, "", "no such level file");
    return ParseLevel(Assets::ReadJson(path), file);
}

std::vector<LevelData> LoadAllLevels(const std::filesystem::path& dir) {
    std::vector<LevelData> levels;
    // One bad file abandons the whole load: its exception passes through and the boards already
    // read are discarded.
    for (const auto& f : Assets::ListJson(dir)) levels.push_back(LoadLevelFile(f));
    return levels;
}

}  // namespace tanglo
