// Objects and arrays of scalars stay on one line so a piece reads as one
// row; the top level and the piece lists break per entry.
#include "tools/levelcheck/LevelWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace tanglo {

namespace {

using nlohmann::ordered_json;

// Scales as a double so float noise falls away: 0.1f is about 0.100000001, becomes 1000.00001 when
// scaled, rounds to 1000 and comes back as 0.1.
double Rounded(float v) {
    const double scale = std::pow(10.0, LevelWriterDecimals);
    double r = std::round(static_cast<double>(v) * scale) / scale;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Numbers as the file shows them: rounded for people, or exact.
struct Numbers {
    bool exact = false;

    // In exact mode the float is only widened, which loses nothing: 0.1f is written as
    // 0.10000000149011612 and reads back as the same float. Otherwise 3.00001 ends up as the
    // integer 3 and 0.12346 as 0.1235. The 1e9 limit keeps the cast within the range of long long,
    // and infinities and NaN miss the integer branch too.
    ordered_json Num(float v) const {
        if (exact) return static_cast<double>(v);
        double r = Rounded(v);
        // Whole numbers read as "3", not "3.0".
        if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<long long>(r);
        return r;
    }
    ordered_json Vec(Vector2 v) const { return ordered_json::array({Num(v.x), Num(v.y)}); }
    ordered_json Vec(Vector3 v) const {
        return ordered_json::array({Num(v.x), Num(v.y), Num(v.z)});
    }
    ordered_json Outline(const std::vector<Vector2>& poly) const {
        ordered_json out = ordered_json::array();
        for (const Vector2& p : poly) out.push_back(Vec(p));
        return out;
    }
};

// One value on one line, with the spacing of hand-written files.
std::string Inline(const ordered_json& j) {
    // Nested values go through this same function, so a whole subtree lands on one line: {"hole":
    // 0, "waypoints": [[1, 2]]}. An empty object gives "{}".
    if (j.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The key is wrapped in a JSON value and dumped to get its quotes and escapes.
            s += (first ? "" : ", ") + ordered_json(it.key()).dump() + ": " + Inline(it.value());
            first = false;
        }
        return s + "}";
    }
    if (j.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + Inline(j[i]);
        return s + "]";
    }
    // Strings with invalid UTF-8 get a replacement character here; the library's default handler
    // would throw.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A wall's fields on one line and its pieces one per line below, so a
// re-run of the wall tool shows in a diff as the pieces that moved.
std::string FormatWalls(const ordered_json& walls) {
    if (walls.empty()) return "[]";
    std::string s = "[\n";
    for (size_t i = 0; i < walls.size(); ++i) {
        const ordered_json& w = walls[i];
        s += "    {";
        bool first = true;
        for (auto it = w.begin(); it != w.end(); ++it) {
            // Held back so the pieces come last wherever they stand in the wall. A "pieces" value
            // that is not an array stays among the inline fields.
            if (it.key() == "pieces" && it.value().is_array()) continue;
            s += (first ? "" : ", ") + ordered_json(it.key()).dump() + ": " + Inline(it.value());
            first = false;
        }
        if (w.contains("pieces") && w["pieces"].is_array()) {
            const ordered_json& pieces = w["pieces"];
            // `first` is still true when the wall had no other field, and then no comma may come
            // before the key.
            s += std::string(first ? "" : ", ") + "\"pieces\": [";
            for (size_t k = 0; k < pieces.size(); ++k)
                s += "\n      " + Inline(pieces[k]) + (k + 1 < pieces.size() ? "," : "");
            // Without pieces the bracket closes on the same line, giving "pieces": [].
            s += pieces.empty() ? "]" : "\n    ]";
        }
        s += std::string("}") + (i + 1 < walls.size() ? ",\n" : "\n");
    }
    return s + "  ]";
}

}  // namespace

ordered_json WallsToJson(const std::vector<WallData>& walls, bool exact) {
    const Numbers n{exact};
    ordered_json out = ordered_json::array();
    for (const WallData& w : walls) {
        ordered_json j;
        j["kind"] = WallKindName(w.kind);
        // These two kinds store their size as the single number x, and y is not written; other
        // kinds store the full vector.
        bool oneSized = w.kind == WallKind::FlexWallHorizontal || w.kind == WallKind::CircleWall3D;
        j["size"] = oneSized ? n.Num(w.size.x) : n.Vec(w.size);
        j["position"] = n.Vec(w.position);
        j["IsSolid"] = w.IsSolid;
        j["BgEnabled"] = w.BgEnabled;
        j["SecondaryOffset"] = n.Num(w.SecondaryOffset);
        // Set before the loop so that a wall without pieces still has the key, with an empty
        // array.
        j["pieces"] = ordered_json::array();
        for (const WallPieceData& p : w.pieces)
            j["pieces"].push_back({{"node", p.node},
                                   {"position", n.Vec(p.position)},
                                   {"scale", n.Vec(p.scale)},
                                   {"active", p.active}});
        out.push_back(std::move(j));
    }
    return out;
}

// An ordered_json keeps its keys in the order they are added, so the order of the assignments
// below is the order in the file. Holes and sockets are written even when empty, while wall pins,
// obstacles, walls, tutorial and solution leave out their key when there is nothing to store.
ordered_json LevelToJson(const LevelData& d, const std::string& comment, bool exact) {
    const Numbers n{exact};
    auto Num = [&](float v) { return n.Num(v); };
    // Generic, so one name reaches both the Vector2 and the Vector3 overload.
    auto Vec = [&](auto v) { return n.Vec(v); };
    auto Outline = [&](const std::vector<Vector2>& poly) { return n.Outline(poly); };
    ordered_json j;
    j["name"] = d.name;
    if (!comment.empty()) j["comment"] = comment;
    j["RotatedOffsetY"] = Num(d.RotatedOffsetY);
    j["navStandOff"] = Num(d.navStandOff);
    j["holes"] = ordered_json::array();
    // The library turns a braced list into an object only if each entry is a pair that starts with
    // a string; otherwise it becomes an array. The pairs below rely on that, as does the nested
    // snapArea.
    for (const HoleData& h : d.holes)
        j["holes"].push_back({{"color", RopeColorName(h.color)},
                              {"position", Vec(h.position)},
                              {"ropeDepth", Num(h.ropeDepth)},
                              {"KnobOffset", Num(h.knobOffset)},
                              {"knobRadius", Num(h.knobRadius)}});
    j["sockets"] = ordered_json::array();
    for (const SocketData& s : d.sockets)
        j["sockets"].push_back(
            {{"color", RopeColorName(s.color)},
             {"position", Vec(s.position)},
             {"PinPoint", Vec(s.pinPoint)},
             {"snapArea", {{"center", Vec(s.snapCenter)}, {"size", Vec(s.snapSize)}}},
             {"rings", s.rings}});
    if (!d.wallPins.empty()) {
        j["wallPins"] = ordered_json::array();
        for (const WallPinData& p : d.wallPins)
            j["wallPins"].push_back({{"color", RopeColorName(p.color)},
                                     {"position", Vec(p.position)},
                                     {"polygon", Outline(p.polygon)}});
    }
    if (!d.obstacles.empty()) {
        j["obstacles"] = ordered_json::array();
        for (const ObstacleData& o : d.obstacles) {
            ordered_json polys = ordered_json::array();
            for (const auto& poly : o.polygons) polys.push_back(Outline(poly));
            j["obstacles"].push_back({{"position", Vec(o.position)}, {"polygons", polys}});
        }
    }
    if (!d.walls.empty()) j["walls"] = WallsToJson(d.walls, exact);
    if (d.tutorial) {
        ordered_json path = ordered_json::array();
        for (const Vector2& p : d.tutorial->path) path.push_back(Vec(p));
        j["tutorial"] = {{"Active", d.tutorial->Active}, {"path", path}};
    }
    if (!d.solution.empty()) {
        j["solution"] = ordered_json::array();
        // Moves keep the order of the record, since the solution is played as a sequence.
        for (const SolutionMove& m : d.solution) {
            ordered_json way = ordered_json::array();
            for (const Vector2& p : m.waypoints) way.push_back(Vec(p));
            j["solution"].push_back({{"hole", m.hole}, {"waypoints", way}});
        }
    }
    return j;
}

// Picks one of three layouts per top-level key: walls get their own, other lists of objects take
// one line per entry, and anything else, such as a name, the tutorial object or an empty list,
// sits on the key's line.
std::string FormatLevelJson(const ordered_json& level) {
    std::string s = "{\n";
    bool first = true;
    for (auto it = level.begin(); it != level.end(); ++it) {
        // The comma goes in front of each entry but the first, so none trails after the last,
        // which JSON forbids.
        s += first ? "" : ",\n";
        first = false;
        s += "  " + ordered_json(it.key()).dump() + ": ";
        const ordered_json& v = it.value();
        // Must be tested before the general list case: walls are objects too and would otherwise
        // be squeezed onto one line each, pieces included.
        if (it.key() == "walls" && v.is_array()) {
            s += FormatWalls(v);
        } else if (v.is_array() && !v.empty() && v.front().is_object()) {
            s += "[\n";
            for (size_t i = 0; i < v.size(); ++i)
                s += "    " + Inline(v[i]) + (i + 1 < v.size() ? ",\n" : "\n");
            s += "  ]";
        } else {
            s += Inline(v);
        }
    }
    return s + "\n}\n";
}

}  // namespace tanglo
