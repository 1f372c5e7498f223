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
                _edges.push_back({a, b, static_cast<int>(pi), box});
            }
        };
        addRing(poly.outer());
        for (const auto& inner : poly.inners()) addRing(inner);
    }
    // The range constructor packs the tree, which queries faster than inserts.
    BuildGrid();
    _polygonTree = BoxTree(polygonBoxes.begin(), polygonBoxes.end());
}

void NavObstacles::BuildGrid() {
    _cellStart.assign(1, 0);
    _cellEdges.clear();
    _edgeSeen.assign(_edges.size(), 0);
    _query = 0;
    _columns = _rows = 0;
    if (_edges.empty()) return;
    Box bounds = _edges[0].box;
    for (const Edge& e : _edges) bg::expand(bounds, e.box);
    const double width = bounds.max_corner().x - bounds.min_corner().x;
    const double height = bounds.max_corner().y - bounds.min_corner().y;
    // About one edge per cell, and no more cells than a few per edge however
    // the outlines are spread.
    constexpr int kMaxSide = 256;
    double cell = std::sqrt(width * height / static_cast<double>(_edges.size()));
    cell = std::max({cell, width / kMaxSide, height / kMaxSide, 1e-6});
    _gridOrigin = bounds.min_corner();
    _cellSize = cell;
    _columns = std::clamp(static_cast<int>(width / cell) + 1, 1, kMaxSide + 1);
    _rows = std::clamp(static_cast<int>(height / cell) + 1, 1, kMaxSide + 1);

    std::vector<uint32_t> count(static_cast<size_t>(_columns) * _rows + 1, 0);
    auto cellsOf = [&](const Box& box, auto visit) {
        int c0 = Column(box.min_corner().x), c1 = Column(box.max_corner().x);
        int r0 = Row(box.min_corner().y), r1 = Row(box.max_corner().y);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) visit(static_cast<size_t>(r) * _columns + c);
    };
    for (const Edge& e : _edges) cellsOf(e.box, [&](size_t k) { ++count[k + 1]; });
    for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    _cellStart = count;
    _cellEdges.resize(count.back());
    for (uint32_t i = 0; i < _edges.size(); ++i)
        cellsOf(_edges[i].box, [&](size_t k) { _cellEdges[count[k]++] = i; });
}

int NavObstacles::Column(double x) const {
    double c = std::floor((x - _gridOrigin.x) / _cellSize);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(_columns - 1)));
}

int NavObstacles::Row(double y) const {
    double r = std::floor((y - _gridOrigin.y) / _cellSize);
    return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(_rows - 1)));
}

template <class F>
void NavObstacles::ForEachEdgeAlong(Point a, Point b, F f) const {
    if (_columns == 0) return;
    if (++_query == 0) {  // wrapped: forget every old mark
        std::fill(_edgeSeen.begin(), _edgeSeen.end(), 0);
        _query = 1;
    }
    // Cells the segment's box misses hold no edge whose box it meets.
    const double margin = kEps + 1e-9 * _cellSize;
    const double yLow = std::min(a.y, b.y) - margin, yHigh = std::max(a.y, b.y) + margin;
    const double xLow = std::min(a.x, b.x) - margin, xHigh = std::max(a.x, b.x) + margin;
    const double gridTop = _gridOrigin.y + _cellSize * _rows;
    const double gridRight = _gridOrigin.x + _cellSize * _columns;
    if (yHigh < _gridOrigin.y || yLow > gridTop || xHigh < _gridOrigin.x || xLow > gridRight)
        return;
    const bg::model::segment<Point> segment{a, b};
    const int r0 = Row(a.y), r1 = Row(b.y), rowStep = r1 >= r0 ? 1 : -1;
    const double dy = b.y - a.y;
    for (int r = r0;; r += rowStep) {
        // The stretch of x the segment covers within this row, widened by
        // the margin; a flat segment covers its whole width.
        double x0 = xLow, x1 = xHigh;
        if (std::abs(dy) > margin) {
            double y0 = std::max(yLow, _gridOrigin.y + _cellSize * r) - margin;
            double y1 = std::min(yHigh, _gridOrigin.y + _cellSize * (r + 1)) + margin;
            double xa = a.x + (y0 - a.y) * (b.x - a.x) / dy;
            double xb = a.x + (y1 - a.y) * (b.x - a.x) / dy;
            x0 = std::max(xLow, std::min(xa, xb) - margin);
            x1 = std::min(xHigh, std::max(xa, xb) + margin);
        }
        if (x0 <= x1) {
            int c0 = Column(x0), c1 = Column(x1);
            if (b.x < a.x) std::swap(c0, c1);
            const int colStep = c1 >= c0 ? 1 : -1;
            for (int c = c0;; c += colStep) {
                const size_t k = static_cast<size_t>(r) * _columns + c;
                for (uint32_t i = _cellStart[k]; i < _cellStart[k + 1]; ++i) {
                    const uint32_t edge = _cellEdges[i];
                    if (_edgeSeen[edge] == _query) continue;
                    _edgeSeen[edge] = _query;
                    if (bg::intersects(segment, _edges[edge].box) && !f(_edges[edge])) return;
                }
                if (c == c1) break;
            }
        }
        if (r == r1) break;
    }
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
    bool blocked = false;
    ForEachEdgeAlong(a, b, [&](const Edge& e) {
        int sc = Sign(SideOf(a, dir, e.a));
        int sd = Sign(SideOf(a, dir, e.b));
        if (sc * sd < 0) {
            Point edir = e.b - e.a;
            edir = edir * (1.0 / Length(edir));
            double da = SideOf(e.a, edir, a);
            double db = SideOf(e.a, edir, b);
            if (Sign(da) * Sign(db) < 0) {
                if (e.polygon != leaving && e.polygon != entering) {
                    blocked = true;
                    return false;
                }
                addStop(da / (da - db));  // the way out of, or into, an allowed one
            }
            return true;  // otherwise it meets the edge at a or b, already stops
        }
        if (sc == 0) addStop(Dot(e.a - a, dir) / len);
        if (sd == 0) addStop(Dot(e.b - a, dir) / len);
        return true;
    });
    if (blocked) return false;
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
