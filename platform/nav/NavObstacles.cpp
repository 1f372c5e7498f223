// Segment and point tests against indexed obstacle polygons. Boost's own
// predicates are exact; touches here have to survive the float rounding of
// corners the rope got from the map, so the classification is done by hand
// with a tolerance, and Boost does the indexing and the inside test.
#include "platform/nav/NavObstacles.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tanglo::nav {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// Signed distance of c from the line through a along the unit vector dir
// (positive on the left).
double SideOf(Point a, Point dir, Point c) {
    return Cross(dir, c - a);
}

double DistanceToSegment(Point p, Point a, Point b) {
    Point ab = b - a;
    double len2 = Dot(ab, ab);
    double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return Length(p - (a + ab * t));
}

// An output iterator that hands each value to a function. Boost's rtree
// query iterators are type-erased and allocate; this keeps queries on the
// stack.
template <class F>
struct CallEach {
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;
    F* f;
    CallEach& operator*() { return *this; }
    CallEach& operator++() { return *this; }
    CallEach operator++(int) { return *this; }
    template <class V>
    CallEach& operator=(const V& v) {
        (*f)(v);
        return *this;
    }
};

template <class Tree, class Predicate, class F>
void ForEach(const Tree& tree, const Predicate& predicate, F f) {
    tree.query(predicate, CallEach<F>{&f});
}

// Drops vertices that lie on the straight line between their neighbours.
// Mitred joins and unions leave plenty of them; each would only be one more
// edge for every segment test to look at.
void DropStraightVertices(Polygon::ring_type& ring) {
    if (ring.size() < 4) return;
    ring.pop_back();  // work on the open ring
    bool changed = true;
    while (changed && ring.size() > 3) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() > 3; ++i) {
            Point prev = ring[(i + ring.size() - 1) % ring.size()];
            Point next = ring[(i + 1) % ring.size()];
            Point chord = next - prev;
            double len = Length(chord);
            bool between = Dot(ring[i] - prev, next - ring[i]) > 0;
            if (len > 0 && between && std::abs(Cross(chord, ring[i] - prev)) / len <= 0.1 * kEps) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    ring.push_back(ring.front());
}

}  // namespace

void NavObstacles::Assign(MultiPolygon polygons) {
    _polygons = std::move(polygons);
    _edges.clear();
    std::vector<BoxEntry> edgeBoxes;
    std::vector<BoxEntry> polygonBoxes;
    for (size_t pi = 0; pi < _polygons.size(); ++pi) {
        Polygon& poly = _polygons[pi];
        bg::correct(poly);
        bg::unique(poly);
        DropStraightVertices(poly.outer());
        for (auto& inner : poly.inners()) DropStraightVertices(inner);
        polygonBoxes.emplace_back(bg::return_envelope<Box>(poly), static_cast<uint32_t>(pi));
        auto addRing = [&](const Polygon::ring_type& ring) {
            for (size_t i = 0; i + 1 < ring.size(); ++i) {
                Point a = ring[i], b = ring[i + 1];
                // Grown by kEps so a segment that only touches an edge finds it.
                Box box{{std::min(a.x, b.x) - kEps, std::min(a.y, b.y) - kEps},
                        {std::max(a.x, b.x) + kEps, std::max(a.y, b.y) + kEps}};
                edgeBoxes.emplace_back(box, static_cast<uint32_t>(_edges.size()));
                _edges.push_back({a, b, static_cast<int>(pi)});
            }
        };
        addRing(poly.outer());
        for (const auto& inner : poly.inners()) addRing(inner);
    }
    // The range constructor packs the tree, which queries faster than inserts.
    _edgeTree = BoxTree(edgeBoxes.begin(), edgeBoxes.end());
    _polygonTree = BoxTree(polygonBoxes.begin(), polygonBoxes.end());
}

bool NavObstacles::Inside(Point p, int polygon) const {
    const Polygon& poly = _polygons[polygon];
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

int NavObstacles::Holding(Point p) const {
    int holder = -1;
    ForEach(_polygonTree, bgi::intersects(p), [&](const BoxEntry& entry) {
        // The polygons are disjoint, so at most one holds p.
        if (holder < 0 && Inside(p, static_cast<int>(entry.second)))
            holder = static_cast<int>(entry.second);
    });
    return holder;
}

bool NavObstacles::Clear(Point a, Point b, int leaving, int entering) const {
    Point ab = b - a;
    double len = Length(ab);
    if (len <= kEps) {
        int h = Holding(a);
        return h < 0 || h == leaving || h == entering;
    }
    Point dir = ab * (1.0 / len);

    // Where the segment meets an outline; between two neighbouring stops it is
    // wholly inside one polygon or wholly outside all, so one probe each
    // decides.
    std::vector<double>& stops = _stops;
    stops.assign({0.0, 1.0});
    auto addStop = [&](double t) {
        if (t * len > kEps && (1 - t) * len > kEps) stops.push_back(t);
    };
    // The query iterator lets a segment stop at its first crossing, which on a
    // crowded board is most of them; that saves far more than the iterator's
    // one allocation costs.
    const bg::model::segment<Point> segment{a, b};
    for (auto it = _edgeTree.qbegin(bgi::intersects(segment)); it != _edgeTree.qend(); ++it) {
        const Edge& e = _edges[it->second];
        int sc = Sign(SideOf(a, dir, e.a));
        int sd = Sign(SideOf(a, dir, e.b));
        if (sc * sd < 0) {
            Point edir = e.b - e.a;
            edir = edir * (1.0 / Length(edir));
            double da = SideOf(e.a, edir, a);
            double db = SideOf(e.a, edir, b);
            if (Sign(da) * Sign(db) < 0) {
                if (e.polygon != leaving && e.polygon != entering) return false;
                addStop(da / (da - db));  // the way out of, or into, an allowed one
            }
            continue;  // otherwise it meets the edge at a or b, already stops
        }
        if (sc == 0) addStop(Dot(e.a - a, dir) / len);
        if (sd == 0) addStop(Dot(e.b - a, dir) / len);
    }
    std::sort(stops.begin(), stops.end());

    std::vector<int>& holder = _holders;
    holder.clear();
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if ((stops[i + 1] - stops[i]) * len <= kEps) continue;
        int h = Holding(a + ab * (0.5 * (stops[i] + stops[i + 1])));
        if (h >= 0 && h != leaving && h != entering) return false;
        holder.push_back(h);
    }
    // Inside `leaving` only as one run from the start, inside `entering` only
    // as one run up to the end: out once, in once.
    size_t first = 0, last = holder.size();
    while (first < last && leaving >= 0 && holder[first] == leaving) ++first;
    while (last > first && entering >= 0 && holder[last - 1] == entering) --last;
    for (size_t i = first; i < last; ++i)
        if (holder[i] >= 0) return false;
    return true;
}

}  // namespace tanglo::nav
