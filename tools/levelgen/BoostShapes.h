// Boost.Geometry shapes for the generator's clearance and distance tests,
// made from the game's point lists.
#pragma once

#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "platform/core/Math.h"

namespace tanglo::levelgen {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;
using BPolygon = bg::model::polygon<BPoint>;

// A single point becomes a line of no length, which Boost still measures.
inline BLine ToLine(const std::vector<Vector2>& pts) {
    BLine l;
    for (const Vector2& p : pts) l.push_back(BPoint(p.x, p.y));
    if (l.size() == 1) l.push_back(l.front());
    return l;
}

// Closed and wound the way Boost expects, whichever way the outline runs.
inline BPolygon ToPolygon(const std::vector<Vector2>& pts) {
    BPolygon poly;
    for (const Vector2& p : pts) poly.outer().push_back(BPoint(p.x, p.y));
    bg::correct(poly);
    return poly;
}

}  // namespace tanglo::levelgen
