// A set of disjoint obstacle polygons indexed for the two questions the path
// search keeps asking: which polygon holds a point, and is a segment clear.
// Internal to platform/nav; it is what lets NavMap keep Boost out of its header.
// Not thread-safe: queries reuse scratch lists.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>

namespace tanglo::nav {

// Double precision inside: outlines arrive as floats, but merging and the many
// orientation tests should not add rounding of their own.
struct Point {
    double x = 0, y = 0;
};

inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator*(Point a, double s) {
    return {a.x * s, a.y * s};
}
inline double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}
inline double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Point a) {
    return std::sqrt(Dot(a, a));
}

}  // namespace tanglo::nav

BOOST_GEOMETRY_REGISTER_POINT_2D(tanglo::nav::Point, double, boost::geometry::cs::cartesian, x, y)

namespace tanglo::nav {

// Clockwise and closed, Boost's default: the material lies to the right of
// every ring, outer or hole.
using Polygon = boost::geometry::model::polygon<Point>;
using MultiPolygon = boost::geometry::model::multi_polygon<Polygon>;

// Distance below which a point counts as lying on a line. The rope hands back
// corners it got from the map rounded to float (about 1e-6 at board scale);
// such a point must still count as touching its corner, not as inside.
inline constexpr double kEps = 1e-6;

// -1, 0 or 1, with anything within kEps counting as 0.
inline int Sign(double v) {
    return v > kEps ? 1 : (v < -kEps ? -1 : 0);
}

class NavObstacles {
public:
    // Takes polygons whose interiors do not overlap (a union's output).
    void Assign(MultiPolygon polygons);
    const MultiPolygon& Polygons() const { return _polygons; }

    // The polygon whose interior holds p (not within kEps of its outline),
    // or -1.
    int Holding(Point p) const;

    // True when the segment a-b keeps out of every polygon's interior, except
    // that it may start inside polygon `leaving` until it first gets out of
    // it, and end inside polygon `entering` from where it last gets in (-1:
    // no such polygon). Touching a vertex or running along an edge is allowed.
    bool Clear(Point a, Point b, int leaving, int entering) const;
    // Clear(a, b, -1, -1) for a and b on outlines where the segment leaves
    // each outward (a convex corner it passes along a supporting line), which
    // saves the inside tests where it meets no outline between them.
    bool ClearBetweenCorners(Point a, Point b) const;

private:
    using Box = boost::geometry::model::box<Point>;
    struct Edge {
        Point a, b;
        Point dir;  // unit, from a to b
        int polygon;
        Box box;  // grown by kEps, so a segment that only touches the edge meets it
    };

    bool Clear(Point a, Point b, int leaving, int entering, bool outsideAtEnds) const;
    bool Inside(Point p, int polygon) const;
    void BuildGrid();
    int Column(double x) const;  // the grid column holding x, clamped to the grid
    int Row(double y) const;
    // A run of up to kChunkEdges consecutive edges of one ring, _edges[begin ..
    // end), and a box round all of theirs: the grid holds these, so a segment
    // passing a pin tests one box, not each of its edges.
    struct Chunk {
        Box box;
        uint32_t begin, end;
    };
    static constexpr size_t kChunkEdges = 8;
    // Calls f(edge) for every edge whose box the segment a-b meets, each once,
    // roughly in order from a to b, until f returns false.
    template <class F>
    void ForEachEdgeAlong(Point a, Point b, F f) const;

    MultiPolygon _polygons;
    // Scratch lists of Clear, kept so a query allocates nothing; this is why
    // one NavObstacles must not be queried from two threads at once.
    mutable std::vector<double> _stops;
    mutable std::vector<int> _holders;
    std::vector<Edge> _edges;
    std::vector<Chunk> _chunks;
    // The chunks bucketed in a uniform grid of square cells, a chunk in every
    // cell its box overlaps. A segment test walks the cells along the segment
    // and so meets a blocking edge near its start first; most segments the
    // map builder tries are blocked.
    Point _gridOrigin;
    double _cellSize = 1;
    int _columns = 0, _rows = 0;
    std::vector<uint32_t> _cellStart;  // cell k's chunks: _cellChunks[_cellStart[k] .. [k + 1])
    std::vector<uint32_t> _cellChunks;
    // Which query last looked at each chunk, so one met in several cells is
    // looked at once.
    mutable std::vector<uint32_t> _chunkSeen;
    mutable uint32_t _query = 0;
    // The polygons' envelopes, bucketed in the same grid for Holding.
    std::vector<Box> _polygonBoxes;
    std::vector<uint32_t> _polygonCellStart;
    std::vector<uint32_t> _cellPolygons;
};

}  // namespace tanglo::nav
