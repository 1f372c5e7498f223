// Areas are grown with Boost.Geometry's buffer (round joins, so a way bends
// smoothly round a rope's end) and handed to the game's own navigation map
// for the shortest paths.
#include "tools/levelgen/FreeSpace.h"

#include <cmath>
#include <stdexcept>

#include <boost/geometry/geometries/multi_polygon.hpp>

#include "tools/levelgen/BoostShapes.h"

namespace tanglo {

namespace {

using namespace levelgen;
using BMulti = bg::model::multi_polygon<BPolygon>;

// Where ways may run: inside the input area, far enough in for a pin at a
// corner to be circled by the knob.
constexpr float kHalfWidth = 2.25f;
constexpr float kHalfHeight = 4.3f;
constexpr int kRoundPoints = 12;
// Areas are never grown by less than this (a rope's own gap to others).
constexpr float kLeast = 0.3f;

// Mitred joins: the round ones set off a false "maybe uninitialized" in
// g++ 12 at -O2. Lines are lengthened by the clearance at both ends first,
// so their flat ends still keep it.
template <class Geometry>
std::vector<std::vector<Vector2>> Grown(const Geometry& g, float by) {
    BMulti out;
    bg::buffer(g, out, bg::strategy::buffer::distance_symmetric<double>(by),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(1.5),
               bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_circle(kRoundPoints));
    std::vector<std::vector<Vector2>> rings;
    for (const BPolygon& p : out) {
        std::vector<Vector2> ring;
        for (const BPoint& q : p.outer())
            ring.push_back({static_cast<float>(q.x()), static_cast<float>(q.y())});
        rings.push_back(std::move(ring));
    }
    return rings;
}

// A polyline lengthened by `by` at both ends (flat buffer ends then still
// keep the clearance there).
BLine Line(std::vector<Vector2> pts, float by) {
    if (pts.size() >= 2) {
        pts.front() += Normalized(pts[0] - pts[1]) * by;
        pts.back() += Normalized(pts[pts.size() - 1] - pts[pts.size() - 2]) * by;
    }
    return ToLine(pts);
}

}  // namespace

FreeSpace::FreeSpace(const LevelData& d, int hole, const std::vector<RopeRouter::Route>& laid,
                     const std::vector<int>& later) {
    const RopeColor mine = d.holes[static_cast<size_t>(hole)].color;
    // The rope's own hole and socket must stay outside every area: a way
    // may run inside the area it starts in, and could cross what is in
    // there. So an area near them is grown less.
    const Vector2 ends[] = {d.holes[static_cast<size_t>(hole)].position,
                            RopeRouter(d).PinPointOf(hole)};
    auto keepAll = [&](const auto& geometry, float by) {
        for (const Vector2& e : ends)
            by = std::min(by, static_cast<float>(bg::distance(geometry, BPoint(e.x, e.y))) - 0.05f);
        if (by < kLeast) by = kLeast;
        for (const auto& r : Grown(geometry, by)) Keep(r);
    };
    for (const RopeRouter::Route& r : laid) keepAll(Line(r.path, 0), RopeClearance);
    for (size_t h = 0; h < d.holes.size(); ++h) {
        if (static_cast<int>(h) == hole) continue;
        Vector2 at = d.holes[h].position;
        keepAll(BPoint(at.x, at.y), HoleClearance);
    }
    // Fresh ropes lie right of their holes upright and left of them turned.
    for (int h : later) {
        const HoleData& other = d.holes[static_cast<size_t>(h)];
        float reach = 0.5f + other.knobOffset;
        keepAll(Line({other.position - Vector2(reach, 0), other.position + Vector2(reach, 0)}, 0),
                FreshClearance);
    }
    for (const SocketData& s : d.sockets)
        if (s.color != mine) keepAll(BPoint(s.position.x, s.position.y), SocketClearance);
    for (const WallPinData& p : d.wallPins) {
        std::vector<Vector2> world;
        for (const Vector2& v : p.polygon) world.push_back(p.position + v);
        keepAll(ToPolygon(world), PinClearance);
    }
    for (const ObstacleData& o : d.obstacles)
        for (const auto& poly : o.polygons) {
            std::vector<Vector2> world;
            world.reserve(poly.size());
            for (const Vector2& v : poly) world.push_back(o.position + v);
            keepAll(ToPolygon(world), ObstacleClearance);
        }
    // The frame: four wide bands round the area ways may use.
    const float far = 20;
    Keep({{-far, -far}, {-kHalfWidth, -far}, {-kHalfWidth, far}, {-far, far}});
    Keep({{kHalfWidth, -far}, {far, -far}, {far, far}, {kHalfWidth, far}});
    Keep({{-far, -far}, {far, -far}, {far, -kHalfHeight}, {-far, -kHalfHeight}});
    Keep({{-far, kHalfHeight}, {far, kHalfHeight}, {far, far}, {-far, far}});
}

void FreeSpace::Keep(const std::vector<Vector2>& outline) {
    try {
        _map.AddPolygon(outline);
        _areas.push_back(outline);
    } catch (const std::invalid_argument&) {
        // A degenerate sliver from the buffer: nothing a way could hit.
    }
}

std::optional<std::vector<Vector2>> FreeSpace::Way(Vector2 from, Vector2 to) const {
    auto way = _map.FindPath(from, to);
    if (!way) return way;
    return Simplified(*way);
}

std::vector<Vector2> FreeSpace::Simplified(const std::vector<Vector2>& way) const {
    // A way hugging a round area turns at every one of its vertices; a rope
    // should make that turn at one pin. A run of close corners becomes the
    // one corner where the lines into and out of the run meet, as long as
    // that point is open ground; a run turning too far for that (round the
    // end of a rope) is split in two and each half tried again.
    constexpr float kRun = 0.6f, kMinTurn = 0.15f;
    if (way.size() <= 2) return way;
    std::vector<Vector2> out{way.front()};
    auto merge = [&](auto& self, Vector2 before, size_t first, size_t last, Vector2 after) -> void {
        Vector2 p = before, d1 = way[first] - p, q = way[last], d2 = after - q;
        float denom = d1.x * d2.y - d1.y * d2.x;
        if (std::abs(denom) > 1e-6f) {
            float t = ((q.x - p.x) * d2.y - (q.y - p.y) * d2.x) / denom;
            Vector2 apex = p + d1 * t;
            if (t > 0 && Open(apex)) {
                out.push_back(apex);
                return;
            }
        }
        if (first == last) {
            out.push_back(way[first]);
            return;
        }
        size_t mid = (first + last) / 2;
        self(self, before, first, mid, way[mid + 1]);
        self(self, out.back(), mid + 1, last, after);
    };
    size_t i = 1;
    while (i + 1 < way.size()) {
        size_t j = i;
        while (j + 2 < way.size() && Magnitude(way[j + 1] - way[j]) < kRun) ++j;
        if (j == i)
            out.push_back(way[i]);
        else
            merge(merge, out.back(), i, j, way[j + 1]);
        i = j + 1;
    }
    out.push_back(way.back());
    // Corners that hardly turn are no corners.
    std::vector<Vector2> kept{out.front()};
    for (size_t k = 1; k + 1 < out.size(); ++k) {
        Vector2 a = out[k] - kept.back(), b = out[k + 1] - out[k];
        if (Magnitude(a) < 1e-4f || Magnitude(b) < 1e-4f) continue;
        float turn = std::abs(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)));
        if (turn >= kMinTurn) kept.push_back(out[k]);
    }
    kept.push_back(out.back());
    return kept;
}

bool FreeSpace::Open(Vector2 p) const {
    for (const auto& a : _areas)
        if (bg::covered_by(BPoint(p.x, p.y), ToPolygon(a))) return false;
    return true;
}

std::vector<FreeSpace::CornerPin> FreeSpace::CornerPins(const std::vector<Vector2>& way,
                                                        float wrapRadius) {
    std::vector<CornerPin> pins;
    for (size_t i = 1; i + 1 < way.size(); ++i) {
        Vector2 a = Normalized(way[i] - way[i - 1]), b = Normalized(way[i + 1] - way[i]);
        Vector2 inward = b - a;
        if (Magnitude(inward) < 1e-4f) continue;  // no turn
        Vector2 c = way[i] + Normalized(inward) * wrapRadius;
        c = {std::round(c.x * 20) / 20, std::round(c.y * 20) / 20};
        float turn = a.x * b.y - a.y * b.x;
        pins.push_back({c, turn > 0 ? 1 : -1});
    }
    return pins;
}

}  // namespace tanglo
