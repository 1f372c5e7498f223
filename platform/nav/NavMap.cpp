// Growing, merging and indexing the wall outlines with Boost.Geometry, and the
// visibility-graph A* that answers the rope's detour queries.
#include "platform/nav/NavMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/nav/NavObstacles.h"

namespace tanglo {

namespace bg = boost::geometry;
using nav::kEps;
using nav::MultiPolygon;
using nav::NavObstacles;
using nav::Point;
using nav::Polygon;

namespace {

// Pins exactly two stand-offs apart should merge, but float input can leave
// their grown outlines a hair apart, and a path would then slip through a gap
// narrower than kEps as "touching" both. Growing by this much more closes such
// gaps while every outline stays within kEps of where it belongs.
constexpr double kMergeSlack = 0.5 * kEps;

Point ToPoint(Vector2 v) {
    return {v.x, v.y};
}
Vector2 ToVector2(Point p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Drops the closing repeat and consecutive repeats, using the game's rule for
// "the same point".
std::vector<Vector2> Distinct(const std::vector<Vector2>& in) {
    std::vector<Vector2> out;
    out.reserve(in.size());
    for (const Vector2& v : in) {
        if (out.empty() || SqrMagnitude(v - out.back()) >= kSamePointSqr) out.push_back(v);
    }
    while (out.size() > 1 && SqrMagnitude(out.back() - out.front()) < kSamePointSqr) out.pop_back();
    return out;
}

Polygon ToPolygon(const std::vector<Vector2>& ring) {
    Polygon poly;
    for (const Vector2& v : ring) poly.outer().push_back(ToPoint(v));
    bg::correct(poly);  // either winding is accepted; this also closes the ring
    return poly;
}

// Mitred rather than rounded: a round join would put an arc of many little
// corners around every pin corner, each a rope point and a graph node, where
// the pin itself has one.
MultiPolygon Grow(const Polygon& source, double standOff) {
    double distance = standOff + kMergeSlack;
    // Capped so a sharp corner's tip stays within reach of the rope's sweep;
    // join_miter counts its limit in multiples of the distance.
    double miterLimit = std::max(1.0, static_cast<double>(NavMap::kMaxCornerReach) / distance);
    MultiPolygon grown;
    bg::buffer(source, grown, bg::strategy::buffer::distance_symmetric<double>(distance),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(miterLimit),
               bg::strategy::buffer::end_flat(),       // only used for lines
               bg::strategy::buffer::point_square());  // only used for points
    if (grown.empty()) throw std::invalid_argument("NavMap: a polygon could not be grown");
    return grown;
}

void AppendPolygons(MultiPolygon& to, const Polygon& p) {
    to.push_back(p);
}
void AppendPolygons(MultiPolygon& to, const MultiPolygon& m) {
    to.insert(to.end(), m.begin(), m.end());
}

// The union of all pieces, as uniting them one after another would give it,
// but each piece is united only with the polygons it meets: most pins stand
// apart, and uniting with the whole board each time made the build grow with
// the square of the pins. Polygons a piece does not meet keep their places;
// what the piece forms comes after them.
template <class Piece>
MultiPolygon UnionOf(const std::vector<Piece>& pieces) {
    using Box = bg::model::box<Point>;
    MultiPolygon merged;
    std::vector<Box> boxes;  // merged[k]'s envelope
    MultiPolygon near, united, kept;
    std::vector<Box> keptBoxes;
    for (const Piece& piece : pieces) {
        const Box pieceBox = bg::return_envelope<Box>(piece);
        near.clear();
        kept.clear();
        keptBoxes.clear();
        for (size_t k = 0; k < merged.size(); ++k) {
            if (bg::intersects(boxes[k], pieceBox) && bg::intersects(merged[k], piece)) {
                near.push_back(std::move(merged[k]));
            } else {
                kept.push_back(std::move(merged[k]));
                keptBoxes.push_back(boxes[k]);
            }
        }
        united.clear();
        if (near.empty()) {
            AppendPolygons(united, piece);
        } else {
            bg::union_(near, piece, united);
        }
        merged.swap(kept);
        boxes.swap(keptBoxes);
        for (Polygon& p : united) {
            boxes.push_back(bg::return_envelope<Box>(p));
            merged.push_back(std::move(p));
        }
    }
    return merged;
}
}  // namespace

struct NavMap::Impl {
    // A corner the shortest path may bend at: a vertex whose angle on the
    // material side is below 180 degrees.
    struct Corner {
        Point p, prev, next;
        int polygon;  // index into grownMap.Polygons()
    };
    // Which polygon (or -1) a leg may start inside and end inside, in the
    // grown map and among the pins themselves.
    struct LegEnds {
        int grownLeaving = -1, grownEntering = -1, bodyLeaving = -1, bodyEntering = -1;
    };

    std::vector<Polygon> sources;     // corrected input outlines, kept for SetStandOff
    std::vector<MultiPolygon> grown;  // each source grown on its own

    bool built = false;
    NavObstacles grownMap;
    // The pins as authored. A leg that starts or ends within a stand-off of
    // a pin may cross that band, but never the pin itself.
    NavObstacles bodies;
    std::vector<std::vector<Vector2>> rings;
    std::vector<Corner> corners;
    // Corner-to-corner visibility as adjacency lists packed into one array.
    std::vector<uint32_t> adjacencyStart;
    std::vector<uint32_t> adjacency;

    // A* queue entry: reaching `node` from `from` at `cost`, `f` with the
    // estimate to the end added. `untested`: the leg is one from the start or
    // to the end, and whether it is clear is not known yet.
    struct SearchEntry {
        double f;
        uint32_t node, from;
        double cost;
        bool untested;
        bool operator>(const SearchEntry& o) const { return f != o.f ? f > o.f : node > o.node; }
    };
    // Scratch of Search, kept so a query allocates nothing once the first
    // has sized them.
    mutable std::vector<double> searchCost;
    mutable std::vector<uint32_t> searchFrom;
    mutable std::vector<char> searchDone;
    mutable std::vector<SearchEntry> searchOpen;

    void Build();
    bool Tangent(const Corner& c, Point toward) const;
    bool LegClear(Point a, Point b, const LegEnds& ends) const;
    LegEnds EndsOf(Point s, Point e) const;
    // The corners of the shortest path from s to e, or nullopt.
    std::optional<std::vector<Point>> Search(Point s, Point e, const LegEnds& direct) const;
    // The nearest point on the outline of grown polygon `polygon` that p,
    // inside it, can get to without crossing a pin; nullopt when none can be.
    std::optional<Point> Exit(Point p, int polygon, bool leaving) const;
};

void NavMap::Impl::Build() {
    bodies.Assign(UnionOf(sources));
    grownMap.Assign(UnionOf(grown));

    rings.clear();
    corners.clear();
    int polygon = 0;
    auto addRing = [&](const Polygon::ring_type& ring) {
        size_t n = ring.size() > 0 ? ring.size() - 1 : 0;  // closed: last repeats first
        if (n < 3) return;
        // Outside callers get outer rings counter-clockwise and holes
        // clockwise, the usual maths convention, hence the reversal.
        std::vector<Vector2> out;
        for (size_t i = n; i-- > 0;) out.push_back(ToVector2(ring[i]));
        rings.push_back(std::move(out));
        for (size_t i = 0; i < n; ++i) {
            Point v = ring[i], prev = ring[(i + n - 1) % n], next = ring[i + 1];
            double chord = Length(next - prev);
            bool rightTurn = Cross(v - prev, next - v) < 0;  // material is on the right
            bool bent = chord > 0 && std::abs(Cross(next - prev, v - prev)) / chord > kEps;
            if (rightTurn && bent) corners.push_back({v, prev, next, polygon});
        }
    };
    for (const Polygon& poly : grownMap.Polygons()) {
        addRing(poly.outer());
        for (const auto& inner : poly.inners()) addRing(inner);
        ++polygon;
    }

    std::vector<std::vector<uint32_t>> lists(corners.size());
    for (uint32_t i = 0; i < corners.size(); ++i) {
        for (uint32_t j = i + 1; j < corners.size(); ++j) {
            const Corner& u = corners[i];
            const Corner& w = corners[j];
            if (!Tangent(u, w.p) || !Tangent(w, u.p)) continue;
            if (!grownMap.ClearBetweenCorners(u.p, w.p)) continue;
            lists[i].push_back(j);
            lists[j].push_back(i);
        }
    }
    adjacencyStart.assign(1, 0);
    adjacency.clear();
    for (const auto& l : lists) {
        adjacency.insert(adjacency.end(), l.begin(), l.end());
        adjacencyStart.push_back(static_cast<uint32_t>(adjacency.size()));
    }
    built = true;
}

// A taut path only bends at a corner along a supporting line, with both of
// the corner's neighbours on one side; any other leg could be shortened there.
bool NavMap::Impl::Tangent(const Corner& c, Point toward) const {
    Point d = toward - c.p;
    double len = Length(d);
    if (len <= kEps) return true;
    d = d * (1.0 / len);
    return nav::Sign(Cross(d, c.prev - c.p)) * nav::Sign(Cross(d, c.next - c.p)) >= 0;
}

bool NavMap::Impl::LegClear(Point a, Point b, const LegEnds& ends) const {
    if (!grownMap.Clear(a, b, ends.grownLeaving, ends.grownEntering)) return false;
    if (ends.grownLeaving < 0 && ends.grownEntering < 0) return true;  // no band was crossed
    return bodies.Clear(a, b, ends.bodyLeaving, ends.bodyEntering);
}

NavMap::NavMap() : _impl(std::make_unique<Impl>()) {}
NavMap::~NavMap() = default;
NavMap::NavMap(const NavMap& other)
    : _standOff(other._standOff),
      _impl(std::make_unique<Impl>(other._impl ? *other._impl : Impl())) {}
NavMap& NavMap::operator=(const NavMap& other) {
    if (this != &other) {
        auto copy = std::make_unique<Impl>(other._impl ? *other._impl : Impl());
        _standOff = other._standOff;
        _impl = std::move(copy);
    }
    return *this;
}
NavMap::NavMap(NavMap&&) noexcept = default;
NavMap& NavMap::operator=(NavMap&&) noexcept = default;

std::optional<std::string> NavMap::PolygonError(const std::vector<Vector2>& worldPolygon) {
    for (size_t i = 0; i < worldPolygon.size(); ++i) {
        if (!std::isfinite(worldPolygon[i].x) || !std::isfinite(worldPolygon[i].y))
            return "vertex " + std::to_string(i) + " is not a finite point";
    }
    std::vector<Vector2> ring = Distinct(worldPolygon);
    if (ring.size() < 3)
        return "a polygon needs at least 3 distinct vertices, got " + std::to_string(ring.size());
    Polygon poly = ToPolygon(ring);
    if (std::abs(bg::area(poly)) < 1e-12) return "the polygon has no area (all vertices on a line)";
    std::string why;
    if (!bg::is_valid(poly, why)) return "the polygon is not simple: " + why;
    return std::nullopt;
}

void NavMap::AddPolygon(const std::vector<Vector2>& worldPolygon) {
    if (auto error = PolygonError(worldPolygon)) throw std::invalid_argument("NavMap: " + *error);
    if (!_impl) _impl = std::make_unique<Impl>();
    Polygon poly = ToPolygon(Distinct(worldPolygon));
    MultiPolygon grown = Grow(poly, _standOff);
    _impl->sources.push_back(std::move(poly));
    _impl->grown.push_back(std::move(grown));
    _impl->built = false;
}

void NavMap::Clear() {
    _impl = std::make_unique<Impl>();
}

void NavMap::SetStandOff(float standOff) {
    if (!(standOff > 0.f && standOff < kSweepRadius))
        throw std::invalid_argument("NavMap: the stand-off must lie between 0 and " +
                                    std::to_string(kSweepRadius) + " (exclusive), got " +
                                    std::to_string(standOff));
    if (!_impl) _impl = std::make_unique<Impl>();
    std::vector<MultiPolygon> grown;
    grown.reserve(_impl->sources.size());
    for (const Polygon& source : _impl->sources) grown.push_back(Grow(source, standOff));
    _impl->grown = std::move(grown);
    _impl->built = false;
    _standOff = standOff;
}

const NavMap::Impl& NavMap::Built() const {
    if (!_impl) _impl = std::make_unique<Impl>();
    if (!_impl->built) _impl->Build();
    return *_impl;
}

const std::vector<std::vector<Vector2>>& NavMap::Polygons() const {
    return Built().rings;
}

NavMap::Impl::LegEnds NavMap::Impl::EndsOf(Point s, Point e) const {
    LegEnds ends;
    ends.grownLeaving = grownMap.Holding(s);
    ends.grownEntering = grownMap.Holding(e);
    if (ends.grownLeaving >= 0) ends.bodyLeaving = bodies.Holding(s);
    if (ends.grownEntering >= 0) ends.bodyEntering = bodies.Holding(e);
    return ends;
}

std::optional<std::vector<Point>> NavMap::Impl::Search(Point s, Point e,
                                                       const LegEnds& direct) const {
    if (LegClear(s, e, direct)) return std::vector<Point>{};
    const LegEnds first{direct.grownLeaving, -1, direct.bodyLeaving, -1};
    const LegEnds last{-1, direct.grownEntering, -1, direct.bodyEntering};

    // A* over the corners; node n is the start, n + 1 the end. The graph's
    // corner-to-corner legs are known clear; the legs from the start and to
    // the end are tested only when A* takes them off the queue, which on a
    // crowded board is a few of the hundreds it could try.
    const uint32_t n = static_cast<uint32_t>(corners.size());
    const uint32_t startNode = n, endNode = n + 1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double>& cost = searchCost;
    std::vector<uint32_t>& from = searchFrom;
    std::vector<char>& done = searchDone;
    cost.assign(n + 2, kInf);
    from.assign(n + 2, UINT32_MAX);
    done.assign(n + 2, 0);
    auto position = [&](uint32_t node) {
        return node == startNode ? s : (node == endNode ? e : corners[node].p);
    };
    std::vector<SearchEntry>& open = searchOpen;
    open.clear();
    auto push = [&](SearchEntry entry) {
        open.push_back(entry);
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    auto relax = [&](uint32_t node, uint32_t next) {
        double c = cost[node] + Length(position(next) - position(node));
        if (c < cost[next]) {
            cost[next] = c;
            from[next] = node;
            push({c + Length(e - position(next)), next, node, c, false});
        }
    };
    // Not yet known clear, so it may not stand in for a longer clear leg into
    // the same node: pushed without touching cost.
    auto offer = [&](uint32_t node, uint32_t next) {
        double c = cost[node] + Length(position(next) - position(node));
        push({c + Length(e - position(next)), next, node, c, true});
    };
    // A taut path bends at a corner only along supporting lines, which prunes
    // most candidate legs. Not so where a leg from inside the polygon holding
    // the start (or into the one holding the end) meets that polygon's
    // corners: it arrives there from within, at any angle.
    auto tautAt = [&](uint32_t corner, Point toward, int holding) {
        return corners[corner].polygon == holding || Tangent(corners[corner], toward);
    };

    cost[startNode] = 0;
    done[startNode] = 1;
    for (uint32_t i = 0; i < n; ++i)
        if (tautAt(i, s, direct.grownLeaving)) offer(startNode, i);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const SearchEntry entry = open.back();
        open.pop_back();
        const uint32_t node = entry.node;
        if (done[node]) continue;
        if (entry.untested) {
            const bool clear = entry.from == startNode ? LegClear(s, corners[node].p, first)
                                                       : LegClear(corners[entry.from].p, e, last);
            if (!clear) continue;
        } else if (entry.cost > cost[node]) {
            continue;  // a shorter way in was found after this one was queued
        }
        cost[node] = entry.cost;
        from[node] = entry.from;
        done[node] = 1;
        if (node == endNode) break;
        for (uint32_t k = adjacencyStart[node]; k < adjacencyStart[node + 1]; ++k)
            if (!done[adjacency[k]]) relax(node, adjacency[k]);
        if (tautAt(node, e, direct.grownEntering)) offer(node, endNode);
    }
    if (!done[endNode]) return std::nullopt;

    std::vector<Point> path;
    for (uint32_t node = from[endNode]; node != startNode; node = from[node])
        path.push_back(corners[node].p);
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<Point> NavMap::Impl::Exit(Point p, int polygon, bool leaving) const {
    const int body = bodies.Holding(p);
    LegEnds ends;
    (leaving ? ends.grownLeaving : ends.grownEntering) = polygon;
    (leaving ? ends.bodyLeaving : ends.bodyEntering) = body;
    std::optional<Point> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    auto tryRing = [&](const Polygon::ring_type& ring) {
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            Point a = ring[i], ab = ring[i + 1] - ring[i];
            double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
            Point foot = a + ab * t;
            double d = Length(foot - p);
            if (d >= bestDistance) continue;
            if (leaving ? LegClear(p, foot, ends) : LegClear(foot, p, ends)) {
                best = foot;
                bestDistance = d;
            }
        }
    };
    const Polygon& poly = grownMap.Polygons()[polygon];
    tryRing(poly.outer());
    for (const auto& inner : poly.inners()) tryRing(inner);
    return best;
}

std::optional<std::vector<Vector2>> NavMap::FindPath(Vector2 start, Vector2 end) const {
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y))
        return std::nullopt;
    const Impl& map = Built();
    const Point s = ToPoint(start), e = ToPoint(end);
    const Impl::LegEnds direct = map.EndsOf(s, e);
    std::optional<std::vector<Point>> corners = map.Search(s, e, direct);
    if (!corners && (direct.grownLeaving >= 0 || direct.grownEntering >= 0)) {
        // Every corner of the polygon around the start can be cut off by pins,
        // e.g. between two pins less than two stand-offs apart. Then step out
        // to the nearest point of its outline first (and likewise at the end).
        std::optional<Point> out = s, in = e;
        if (direct.grownLeaving >= 0) out = map.Exit(s, direct.grownLeaving, true);
        if (direct.grownEntering >= 0) in = map.Exit(e, direct.grownEntering, false);
        if (out && in) {
            corners = map.Search(*out, *in, map.EndsOf(*out, *in));
            if (corners) {
                if (direct.grownLeaving >= 0) corners->insert(corners->begin(), *out);
                if (direct.grownEntering >= 0) corners->push_back(*in);
            }
        }
    }
    if (!corners) return std::nullopt;

    // A path running straight along a row of pins passes corners without
    // bending; a rope corner there would only be unwound again, so drop them.
    std::vector<Vector2> path{start};
    Point previous = s;
    for (size_t i = 0; i < corners->size(); ++i) {
        const Point corner = (*corners)[i];
        const Point next = i + 1 < corners->size() ? (*corners)[i + 1] : e;
        const Point chord = next - previous;
        const double len = Length(chord);
        bool onChord = len > kEps && Dot(corner - previous, next - corner) > 0 &&
                       std::abs(Cross(chord, corner - previous)) / len <= kEps;
        if (onChord) continue;
        path.push_back(ToVector2(corner));
        previous = corner;
    }
    path.push_back(end);
    return path;
}

}  // namespace tanglo
