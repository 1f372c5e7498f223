// Segment and point tests against indexed obstacle polygons. Boost's own
// predicates are exact; touches here have to survive the float rounding of
// corners the rope got from the map, so the classification is done by hand
// with a tolerance, and Boost does the indexing and the inside test.
#include "platform/nav/NavObstacles.h"

#include <algorithm>
#include <cstddef>

namespace tanglo::nav {

namespace bg = boost::geometry;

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

// Whether the segment from `from` along `delta` (inverse: `inverse`, each
// component infinite for 0) meets the box, erring on the side of yes by a
// hair: clipping the segment to the box's slabs one axis after the other.
bool SegmentMeetsBox(Point from, Point delta, Point inverse,
                     const boost::geometry::model::box<Point>& box) {
    constexpr double kSlack = 1e-9;
    double t0 = 0, t1 = 1;
    auto clip = [&](double start, double d, double inv, double low, double high) {
        low -= kSlack;
        high += kSlack;
        if (d == 0) return start >= low && start <= high;
        double ta = (low - start) * inv, tb = (high - start) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        return t0 <= t1 + kSlack;
    };
    return clip(from.x, delta.x, inverse.x, box.min_corner().x, box.max_corner().x) &&
           clip(from.y, delta.y, inverse.y, box.min_corner().y, box.max_corner().y);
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
    _chunks.clear();
    _polygonBoxes.clear();
    for (size_t pi = 0; pi < _polygons.size(); ++pi) {
        Polygon& poly = _polygons[pi];
        bg::correct(poly);
        bg::unique(poly);
        DropStraightVertices(poly.outer());
        for (auto& inner : poly.inners()) DropStraightVertices(inner);
        _polygonBoxes.push_back(bg::return_envelope<Box>(poly));
        auto addRing = [&](const Polygon::ring_type& ring) {
            for (size_t i = 0; i + 1 < ring.size(); ++i) {
                Point a = ring[i], b = ring[i + 1];
                // Grown by kEps so a segment that only touches an edge finds it.
                Box box{{std::min(a.x, b.x) - kEps, std::min(a.y, b.y) - kEps},
                        {std::max(a.x, b.x) + kEps, std::max(a.y, b.y) + kEps}};
                Point dir = b - a;
                dir = dir * (1.0 / Length(dir));
                auto edge = static_cast<uint32_t>(_edges.size());
                _edges.push_back({a, b, dir, static_cast<int>(pi), box});
                if (i % kChunkEdges == 0) {
                    _chunks.push_back({box, edge, edge + 1});
                } else {
                    bg::expand(_chunks.back().box, box);
                    _chunks.back().end = edge + 1;
                }
            }
        };
        addRing(poly.outer());
        for (const auto& inner : poly.inners()) addRing(inner);
    }
    BuildGrid();
}

void NavObstacles::BuildGrid() {
    _cellStart.assign(1, 0);
    _cellChunks.clear();
    _polygonCellStart.assign(1, 0);
    _cellPolygons.clear();
    _chunkSeen.assign(_chunks.size(), 0);
    _query = 0;
    _columns = _rows = 0;
    if (_chunks.empty()) return;
    Box bounds = _chunks[0].box;
    for (const Chunk& c : _chunks) bg::expand(bounds, c.box);
    const double width = bounds.max_corner().x - bounds.min_corner().x;
    const double height = bounds.max_corner().y - bounds.min_corner().y;
    // About one chunk per cell, and no more cells than a few per chunk
    // however the outlines are spread.
    constexpr int kMaxSide = 256;
    double cell = std::sqrt(width * height / static_cast<double>(_chunks.size()));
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
    for (const Chunk& c : _chunks) cellsOf(c.box, [&](size_t k) { ++count[k + 1]; });
    for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    _cellStart = count;
    _cellChunks.resize(count.back());
    for (uint32_t i = 0; i < _chunks.size(); ++i)
        cellsOf(_chunks[i].box, [&](size_t k) { _cellChunks[count[k]++] = i; });

    std::fill(count.begin(), count.end(), 0);
    for (const Box& box : _polygonBoxes) cellsOf(box, [&](size_t k) { ++count[k + 1]; });
    for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
    _polygonCellStart = count;
    _cellPolygons.resize(count.back());
    for (uint32_t i = 0; i < _polygonBoxes.size(); ++i)
        cellsOf(_polygonBoxes[i], [&](size_t k) { _cellPolygons[count[k]++] = i; });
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
        std::fill(_chunkSeen.begin(), _chunkSeen.end(), 0);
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
    const Point delta = b - a;
    const Point inverse{delta.x != 0 ? 1 / delta.x : 0, delta.y != 0 ? 1 / delta.y : 0};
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
                    const uint32_t chunk = _cellChunks[i];
                    if (_chunkSeen[chunk] == _query) continue;
                    _chunkSeen[chunk] = _query;
                    if (!SegmentMeetsBox(a, delta, inverse, _chunks[chunk].box)) continue;
                    for (uint32_t edge = _chunks[chunk].begin; edge < _chunks[chunk].end; ++edge) {
                        // The boxes overlapping is all the line tests need to
                        // see: they find for themselves whether the segment
                        // reaches the edge.
                        const Box& box = _edges[edge].box;
                        if (box.max_corner().x < xLow || box.min_corner().x > xHigh ||
                            box.max_corner().y < yLow || box.min_corner().y > yHigh)
                            continue;
                        if (!f(_edges[edge])) return;
                    }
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
    if (_columns == 0) return -1;
    const size_t k = static_cast<size_t>(Row(p.y)) * _columns + Column(p.x);
    for (uint32_t i = _polygonCellStart[k]; i < _polygonCellStart[k + 1]; ++i) {
        const uint32_t polygon = _cellPolygons[i];
        const Box& box = _polygonBoxes[polygon];
        if (p.x < box.min_corner().x || p.x > box.max_corner().x || p.y < box.min_corner().y ||
            p.y > box.max_corner().y)
            continue;
        // The polygons are disjoint, so at most one holds p.
        if (Inside(p, static_cast<int>(polygon))) return static_cast<int>(polygon);
    }
    return -1;
}

bool NavObstacles::Clear(Point a, Point b, int leaving, int entering) const {
    return Clear(a, b, leaving, entering, false);
}

bool NavObstacles::ClearBetweenCorners(Point a, Point b) const {
    return Clear(a, b, -1, -1, true);
}

bool NavObstacles::Clear(Point a, Point b, int leaving, int entering, bool outsideAtEnds) const {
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
            const Point edir = e.dir;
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
    // Leaving both ends outward, the segment can only get into a polygon
    // through an outline, and it met none on the way.
    if (outsideAtEnds && stops.size() == 2) return true;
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
