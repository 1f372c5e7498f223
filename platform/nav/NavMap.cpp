// Growing, merging and indexing the wall outlines with Boost.Geometry, and the
// visibility-graph A* that answers the rope's detour queries.
#include "platform/nav/NavMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/index/rtree.hpp>

namespace tanglo::navdetail {
// Double precision inside: the outlines arrive as floats, but merging and the
// many orientation tests below should not add rounding of their own.
struct P {
    double x = 0, y = 0;
};
}  // namespace tanglo::navdetail

BOOST_GEOMETRY_REGISTER_POINT_2D(tanglo::navdetail::P, double, boost::geometry::cs::cartesian, x, y)

namespace tanglo {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using navdetail::P;

namespace {

using Polygon = bg::model::polygon<P>;  // clockwise, closed: material on the right of each ring
using MultiPolygon = bg::model::multi_polygon<Polygon>;
using Box = bg::model::box<P>;
using Segment = bg::model::segment<P>;
using BoxEntry = std::pair<Box, uint32_t>;
using BoxTree = bgi::rtree<BoxEntry, bgi::rstar<16>>;

// Distance below which a point counts as lying on a line. The rope hands back
// corners it got from this map rounded to float (about 1e-6 at board scale);
// such a point must still count as touching its corner, not as inside.
constexpr double kEps = 1e-6;

P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator*(P a, double s) { return {a.x * s, a.y * s}; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double Length(P a) { return std::sqrt(Dot(a, a)); }
int Sign(double v) { return v > kEps ? 1 : (v < -kEps ? -1 : 0); }
P ToP(Vector2 v) { return {v.x, v.y}; }
Vector2 ToVector2(P p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Signed distance of c from the line through a along the unit vector dir
// (positive on the left).
double SideOf(P a, P dir, P c) { return Cross(dir, c - a); }

double DistanceToSegment(P p, P a, P b) {
    P ab = b - a;
    double len2 = Dot(ab, ab);
    double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return Length(p - (a + ab * t));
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
    for (const Vector2& v : ring) poly.outer().push_back(ToP(v));
    bg::correct(poly);  // either winding is accepted; this also closes the ring
    return poly;
}

// Pins exactly two stand-offs apart should merge, but float input can leave
// their grown outlines a hair apart, and a path would then slip through a gap
// narrower than kEps as "touching" both. Growing by this much more closes it.
constexpr double kMergeSlack = kEps;

MultiPolygon Grow(const Polygon& source, double standOff) {
    // Cap the miter so a sharp corner's tip stays within reach of the rope's
    // sweep; join_miter counts its limit in multiples of the distance.
    double grow = standOff + kMergeSlack;
    double miterLimit = std::max(1.0, static_cast<double>(NavMap::kMaxCornerReach) / grow);
    bg::strategy::buffer::distance_symmetric<double> distance(grow);
    bg::strategy::buffer::side_straight side;
    bg::strategy::buffer::join_miter join(miterLimit);
    bg::strategy::buffer::end_flat end;        // only used for lines
    bg::strategy::buffer::point_square point;  // only used for points
    MultiPolygon grown;
    bg::buffer(source, grown, distance, side, join, end, point);
    return grown;
}

std::vector<MultiPolygon> GrowAll(const std::vector<Polygon>& sources, double standOff) {
    std::vector<MultiPolygon> grown;
    grown.reserve(sources.size());
    for (const Polygon& s : sources) {
        grown.push_back(Grow(s, standOff));
        if (grown.back().empty()) throw std::invalid_argument("NavMap: a polygon could not be grown");
    }
    return grown;
}

Box Envelope(P a, P b) {
    return Box{{std::min(a.x, b.x) - kEps, std::min(a.y, b.y) - kEps},
               {std::max(a.x, b.x) + kEps, std::max(a.y, b.y) + kEps}};
}

}  // namespace

struct NavMap::Impl {
    struct Edge {
        P a, b;
        int polygon;
    };
    // A corner the shortest path may bend at: a vertex whose angle on the
    // material side is below 180 degrees.
    struct Corner {
        P p, prev, next;
        int polygon;
    };

    std::vector<Polygon> sources;     // corrected input outlines, kept for SetStandOff
    std::vector<MultiPolygon> grown;  // each source grown on its own

    bool built = false;
    MultiPolygon merged;
    std::vector<std::vector<Vector2>> rings;
    std::vector<Edge> edges;
    BoxTree edgeTree;
    BoxTree polygonTree;
    std::vector<Corner> corners;
    // Corner-to-corner visibility as adjacency lists packed into one array.
    std::vector<uint32_t> adjacencyStart;
    std::vector<uint32_t> adjacency;

    void Build();
    bool InsidePolygon(P p, int polygon) const;
    // The polygon holding p, or -1 for none.
    int Holding(P p) const;
    bool Clear(P a, P b, int leaving, int entering) const;
    bool Tangent(const Corner& c, P toward) const;
};

void NavMap::Impl::Build() {
    merged.clear();
    for (const MultiPolygon& g : grown) {
        MultiPolygon next;
        bg::union_(merged, g, next);
        merged = std::move(next);
    }
    rings.clear();
    edges.clear();
    corners.clear();

    std::vector<BoxEntry> edgeBoxes;
    std::vector<BoxEntry> polygonBoxes;
    for (size_t pi = 0; pi < merged.size(); ++pi) {
        Polygon& poly = merged[pi];
        bg::correct(poly);
        bg::unique(poly);
        int polygon = static_cast<int>(pi);
        polygonBoxes.emplace_back(bg::return_envelope<Box>(poly), static_cast<uint32_t>(pi));

        auto addRing = [&](const Polygon::ring_type& ring) {
            size_t n = ring.size() > 0 ? ring.size() - 1 : 0;  // closed: last repeats first
            if (n < 3) return;
            // Outside callers get outer rings counter-clockwise and holes
            // clockwise, the usual maths convention, hence the reversal.
            std::vector<Vector2> out;
            for (size_t i = n; i-- > 0;) out.push_back(ToVector2(ring[i]));
            rings.push_back(std::move(out));
            for (size_t i = 0; i < n; ++i) {
                P a = ring[i], b = ring[i + 1];
                edgeBoxes.emplace_back(Envelope(a, b), static_cast<uint32_t>(edges.size()));
                edges.push_back({a, b, polygon});

                P prev = ring[(i + n - 1) % n];
                P next = ring[i + 1];
                double chord = Length(next - prev);
                bool rightTurn = Cross(a - prev, next - a) < 0;
                bool bent = chord > 0 && std::abs(Cross(next - prev, a - prev)) / chord > kEps;
                if (rightTurn && bent) corners.push_back({a, prev, next, polygon});
            }
        };
        addRing(poly.outer());
        for (const auto& inner : poly.inners()) addRing(inner);
    }
    edgeTree = BoxTree(edgeBoxes.begin(), edgeBoxes.end());
    polygonTree = BoxTree(polygonBoxes.begin(), polygonBoxes.end());

    std::vector<std::vector<uint32_t>> lists(corners.size());
    for (uint32_t i = 0; i < corners.size(); ++i) {
        for (uint32_t j = i + 1; j < corners.size(); ++j) {
            const Corner& u = corners[i];
            const Corner& w = corners[j];
            if (!Tangent(u, w.p) || !Tangent(w, u.p)) continue;
            if (!Clear(u.p, w.p, -1, -1)) continue;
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

// A taut path only bends at a corner along a supporting line: both of the
// corner's neighbours on one side. Any other leg could be shortened there.
bool NavMap::Impl::Tangent(const Corner& c, P toward) const {
    P d = toward - c.p;
    double len = Length(d);
    if (len <= kEps) return true;
    d = d * (1.0 / len);
    return Sign(SideOf(c.p, d, c.prev)) * Sign(SideOf(c.p, d, c.next)) >= 0;
}

// Inside the polygon's material and not within kEps of its outline.
bool NavMap::Impl::InsidePolygon(P p, int polygon) const {
    const Polygon& poly = merged[polygon];
    if (!bg::within(p, poly)) return false;
    auto nearOutline = [&](const Polygon::ring_type& ring) {
        for (size_t i = 0; i + 1 < ring.size(); ++i)
            if (DistanceToSegment(p, ring[i], ring[i + 1]) <= kEps) return true;
        return false;
    };
    if (nearOutline(poly.outer())) return false;
    for (const auto& inner : poly.inners())
        if (nearOutline(inner)) return false;
    return true;
}

int NavMap::Impl::Holding(P p) const {
    for (auto it = polygonTree.qbegin(bgi::intersects(p)); it != polygonTree.qend(); ++it) {
        int polygon = static_cast<int>(it->second);
        // Polygons are disjoint after merging, so at most one holds p.
        if (InsidePolygon(p, polygon)) return polygon;
    }
    return -1;
}

// True when the segment a-b keeps out of every polygon's interior, except
// that it may start inside `leaving` until it first gets out of it, and may end
// inside `entering` once it got in for good. Touching a vertex or running along
// an edge is allowed. Boost's predicates are exact, but these touches have to
// survive the float rounding of corners the rope got from this map, so the
// classification is done here with a tolerance.
bool NavMap::Impl::Clear(P a, P b, int leaving, int entering) const {
    P ab = b - a;
    double len = Length(ab);
    if (len <= kEps) {
        int h = Holding(a);
        return h < 0 || h == leaving || h == entering;
    }
    P dir = ab * (1.0 / len);

    // Where the segment meets an outline; between two neighbouring stops it
    // is wholly inside one polygon or wholly outside all, so one probe each
    // decides.
    std::vector<double> stops{0.0, 1.0};
    auto addStop = [&](double t) {
        if (t * len > kEps && (1 - t) * len > kEps) stops.push_back(t);
    };
    for (auto it = edgeTree.qbegin(bgi::intersects(Segment{a, b})); it != edgeTree.qend(); ++it) {
        const Edge& e = edges[it->second];
        int sc = Sign(SideOf(a, dir, e.a));
        int sd = Sign(SideOf(a, dir, e.b));
        if (sc * sd < 0) {
            P edir = e.b - e.a;
            edir = edir * (1.0 / Length(edir));
            double da = SideOf(e.a, edir, a);
            double db = SideOf(e.a, edir, b);
            if (Sign(da) * Sign(db) < 0) {
                if (e.polygon != leaving && e.polygon != entering) return false;
                addStop(da / (da - db));  // the way out of (or into) the allowed one
            }
            continue;  // otherwise it meets the edge at a or b, already stops
        }
        if (sc == 0) addStop(Dot(e.a - a, dir) / len);
        if (sd == 0) addStop(Dot(e.b - a, dir) / len);
    }
    std::sort(stops.begin(), stops.end());

    std::vector<int> holder;
    holder.reserve(stops.size());
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if ((stops[i + 1] - stops[i]) * len <= kEps) continue;
        int h = Holding(a + ab * (0.5 * (stops[i] + stops[i + 1])));
        if (h >= 0 && h != leaving && h != entering) return false;
        holder.push_back(h);
    }
    // Inside `leaving` only as an unbroken run from the start, inside
    // `entering` only as an unbroken run up to the end: out once, in once.
    size_t first = 0, last = holder.size();
    while (first < last && leaving >= 0 && holder[first] == leaving) ++first;
    while (last > first && entering >= 0 && holder[last - 1] == entering) --last;
    for (size_t i = first; i < last; ++i)
        if (holder[i] >= 0) return false;
    return true;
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

void NavMap::AddPolygon(std::vector<Vector2> worldPolygon) {
    if (auto error = PolygonError(worldPolygon)) throw std::invalid_argument("NavMap: " + *error);
    if (!_impl) _impl = std::make_unique<Impl>();
    Polygon poly = ToPolygon(Distinct(worldPolygon));
    MultiPolygon grown = Grow(poly, _standOff);
    if (grown.empty()) throw std::invalid_argument("NavMap: the polygon could not be grown");
    _impl->sources.push_back(std::move(poly));
    _impl->grown.push_back(std::move(grown));
    _impl->built = false;
}

void NavMap::Clear() { _impl = std::make_unique<Impl>(); }

void NavMap::SetStandOff(float standOff) {
    if (!(standOff > 0.f && standOff < kSweepRadius))
        throw std::invalid_argument("NavMap: the stand-off must lie between 0 and " +
                                    std::to_string(kSweepRadius) + " (exclusive), got " +
                                    std::to_string(standOff));
    if (!_impl) _impl = std::make_unique<Impl>();
    std::vector<MultiPolygon> grown = GrowAll(_impl->sources, standOff);
    _impl->grown = std::move(grown);
    _impl->built = false;
    _standOff = standOff;
}

const NavMap::Impl& NavMap::Built() const {
    if (!_impl) _impl = std::make_unique<Impl>();
    if (!_impl->built) _impl->Build();
    return *_impl;
}

const std::vector<std::vector<Vector2>>& NavMap::Polygons() const { return Built().rings; }

std::optional<std::vector<Vector2>> NavMap::FindPath(Vector2 start, Vector2 end) const {
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y))
        return std::nullopt;
    const Impl& map = Built();
    P s = ToP(start), e = ToP(end);
    int startPolygon = map.Holding(s);
    int endPolygon = map.Holding(e);
    if (map.Clear(s, e, startPolygon, endPolygon)) return std::vector<Vector2>{start, end};

    // A* over the corners; node n is the start, n + 1 the end. Whether a
    // corner sees the end is only worked out once A* reaches that corner.
    const uint32_t n = static_cast<uint32_t>(map.corners.size());
    const uint32_t startNode = n, endNode = n + 1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> cost(n + 2, kInf);
    std::vector<uint32_t> from(n + 2, UINT32_MAX);
    std::vector<char> done(n + 2, 0);
    auto position = [&](uint32_t node) {
        return node == startNode ? s : (node == endNode ? e : map.corners[node].p);
    };
    using Entry = std::pair<double, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto relax = [&](uint32_t node, uint32_t next) {
        double c = cost[node] + Length(position(next) - position(node));
        if (c < cost[next]) {
            cost[next] = c;
            from[next] = node;
            open.emplace(c + Length(e - position(next)), next);
        }
    };

    cost[startNode] = 0;
    done[startNode] = 1;
    for (uint32_t i = 0; i < n; ++i) {
        const Impl::Corner& c = map.corners[i];
        if (map.Tangent(c, s) && map.Clear(s, c.p, startPolygon, -1)) relax(startNode, i);
    }
    while (!open.empty()) {
        uint32_t node = open.top().second;
        open.pop();
        if (done[node]) continue;
        done[node] = 1;
        if (node == endNode) break;
        for (uint32_t k = map.adjacencyStart[node]; k < map.adjacencyStart[node + 1]; ++k)
            if (!done[map.adjacency[k]]) relax(node, map.adjacency[k]);
        const Impl::Corner& c = map.corners[node];
        if (map.Tangent(c, e) && map.Clear(c.p, e, endPolygon, -1)) relax(node, endNode);
    }
    if (!done[endNode]) return std::nullopt;

    std::vector<P> corners;
    for (uint32_t node = from[endNode]; node != startNode; node = from[node])
        corners.push_back(map.corners[node].p);
    std::reverse(corners.begin(), corners.end());

    // A path running straight along a row of pins passes corners without
    // bending; a rope corner there would only be unwound again, so drop them.
    std::vector<Vector2> path{start};
    P previous = s;
    for (size_t i = 0; i < corners.size(); ++i) {
        P next = i + 1 < corners.size() ? corners[i + 1] : e;
        P chord = next - previous;
        double len = Length(chord);
        bool onChord = len > kEps && Dot(corners[i] - previous, next - corners[i]) > 0 &&
                       std::abs(Cross(chord, corners[i] - previous)) / len <= kEps;
        if (onChord) continue;
        path.push_back(ToVector2(corners[i]));
        previous = corners[i];
    }
    path.push_back(end);
    return path;
}

}  // namespace tanglo
