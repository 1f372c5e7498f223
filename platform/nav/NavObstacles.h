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
#include <boost/geometry/index/rtree.hpp>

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

private:
    using Box = boost::geometry::model::box<Point>;
    using BoxEntry = std::pair<Box, uint32_t>;
    using BoxTree = boost::geometry::index::rtree<BoxEntry, boost::geometry::index::rstar<16>>;
    struct Edge {
        Point a, b;
        int polygon;
    };

    bool Inside(Point p, int polygon) const;

    MultiPolygon _polygons;
    // Scratch lists of Clear, kept so a query allocates nothing; this is why
    // one NavObstacles must not be queried from two threads at once.
    mutable std::vector<double> _stops;
    mutable std::vector<int> _holders;
    std::vector<Edge> _edges;
    BoxTree _edgeTree;
    BoxTree _polygonTree;
};

}  // namespace tanglo::nav
