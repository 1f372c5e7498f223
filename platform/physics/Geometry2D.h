// Exact 2D tests the physics queries are made of: segment and circle
// contacts, the swept circle (capsule) and point-in-polygon.
#pragma once

#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace tanglo {

// Boost.Geometry answers "do these touch" and computes intersection point
// sets into containers; a cast needs the distance of first contact along the
// ray, thousands of times per frame without allocating, so these are written
// by hand. (Boost serves the R-tree index; its point-in-polygon counts
// windings, where the board's outlines want the even-odd rule.)
struct Geometry2D {
    // Distances below are along a unit direction `dir`, in [0, maxDistance].
    // A start that already touches the shape gives 0.

    // First distance at which the ray touches segment ab (end points and a
    // collinear overlap count).
    static std::optional<float> RaySegment(Vector2 origin, Vector2 dir, float maxDistance,
                                           Vector2 a, Vector2 b);
    // First distance at which the ray is within `radius` of `centre`.
    static std::optional<float> RayCircle(Vector2 origin, Vector2 dir, float maxDistance,
                                          Vector2 centre, float radius);
    // First distance at which a circle of `radius` moving along the ray
    // touches segment ab: the ray against the capsule around ab.
    static std::optional<float> CircleSweepSegment(Vector2 origin, float radius, Vector2 dir,
                                                   float maxDistance, Vector2 a, Vector2 b);

    // Whether segments ab and cd share a point (touching counts).
    static bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    // Whether segment ab comes within `radius` of `centre` (touching counts).
    static bool SegmentIntersectsCircle(Vector2 a, Vector2 b, Vector2 centre, float radius);

    // Even-odd rule over the closed outline; points on the outline count as
    // inside. Fewer than 3 vertices contain nothing.
    static bool PointInPolygon(Vector2 p, std::span<const Vector2> polygon);
    static bool PointOnSegment(Vector2 p, Vector2 a, Vector2 b);

    static Vector2 ClosestPointOnSegment(Vector2 p, Vector2 a, Vector2 b);
    static float SqrDistancePointSegment(Vector2 p, Vector2 a, Vector2 b);
    // Closest point of the closed outline to p.
    static Vector2 ClosestPointOnOutline(Vector2 p, std::span<const Vector2> polygon);
};

}  // namespace tanglo
