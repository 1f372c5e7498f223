/*
 * Finds first-contact distances, containment and closest points for segments, circles and
 * polygons, without keeping any state. The public functions widen their float input to double and
 * pass it to a few helpers; the swept circle is put together from the segment and circle ray
 * tests, keeping the nearest result. Casts need a unit direction, because the ray parameter is
 * used directly as a distance and compared with kTouch. An empty optional means no contact within
 * reach.
 */
#include "platform/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

namespace {

// Float inputs are widened to double so that the crossing and distance
// terms are (nearly) exact; a contact closer than kTouch world units counts
// as touching, which keeps a ray through a shared polygon corner or along an
// edge from slipping between two tests.
constexpr double kTouch = 1e-6;

struct D2 {
    double x, y;
};
D2 W(Vector2 v) {
    return {v.x, v.y};
}
D2 operator-(D2 a, D2 b) {
    return {a.x - b.x, a.y - b.y};
}
D2 operator+(D2 a, D2 b) {
    return {a.x + b.x, a.y + b.y};
}
D2 operator*(D2 a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(D2 a, D2 b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(D2 a, D2 b) {
    return a.x * b.y - a.y * b.x;
}

// A contact up to kTouch behind the start or past the end still counts and is pulled into range,
// so callers never get a negative distance or one above maxDistance.
std::optional<float> Clamped(double t, double maxDistance) {
    if (t < -kTouch || t > maxDistance + kTouch) return std::nullopt;
    return static_cast<float>(std::clamp(t, 0.0, maxDistance));
}

double SqrDistPointSeg(D2 p, D2 a, D2 b) {
    D2 e = b - a;
    double len2 = Dot(e, e);
    // u is the fraction along ab of p's projection, held to the end points; a zero-length segment
    // falls back to a instead of dividing by zero. For p (3,4), a (0,0), b (2,0), u is 1.5 clamped
    // to 1, q is (2,0) and the result 1 + 16 = 17.
    double u = len2 > 0 ? std::clamp(Dot(p - a, e) / len2, 0.0, 1.0) : 0.0;
    D2 q = a + e * u;
    return Dot(p - q, p - q);
}

std::optional<float> RaySegD(D2 o, D2 d, double maxDistance, D2 a, D2 b) {
    D2 e = b - a;
    D2 w = a - o;
    double elen = std::sqrt(Dot(e, e));
    double denom = Cross(d, e);
    if (elen == 0 || std::fabs(denom) <= 1e-12 * elen) {
        // Parallel (or a point): only a ray running along the segment's line
        // touches it, first where the overlap begins.
        if (std::fabs(Cross(w, d)) > kTouch) return std::nullopt;
        // Positions of both ends along the ray: a segment lying from 3 to 5 gives 3, one from -1
        // to 2 spans the start and gives 0.
        double ta = Dot(a - o, d), tb = Dot(b - o, d);
        double lo = std::min(ta, tb), hi = std::max(ta, tb);
        if (hi < -kTouch || lo > maxDistance + kTouch) return std::nullopt;
        return static_cast<float>(std::clamp(std::max(lo, 0.0), 0.0, maxDistance));
    }
    // Solves o + d*t = a + e*u by crossing both sides with e, then with d. From (0,0) along (1,0)
    // against (2,-1)-(2,1): denom is 2, t = 4/2 = 2 and u = 1/2.
    double t = Cross(w, e) / denom;
    double u = Cross(w, d) / denom;
    // u is a fraction of the segment, so the tolerance is divided by its length to stay kTouch
    // world units at either end.
    double uTol = kTouch / elen;
    if (u < -uTol || u > 1 + uTol) return std::nullopt;
    return Clamped(t, maxDistance);
}

std::optional<float> RayCircleD(D2 o, D2 d, double maxDistance, D2 c, double r) {
    D2 m = o - c;
    double mm = Dot(m, m);
    double rt = r + kTouch;
    if (mm <= rt * rt) return 0.f;
    double b = Dot(m, d);
    if (b > 0) return std::nullopt;  // outside and moving away
    // Equals r squared minus the squared distance from the centre to the ray's line. A slightly
    // negative value is a graze within kTouch and is treated as a tangent below. Centre (5,3), r
    // 5, ray from (0,0) along x: b = -5, disc = 25 - 34 + 25 = 16, entry at 5 - 4 = 1.
    double disc = b * b - mm + r * r;
    if (disc < r * r - rt * rt) return std::nullopt;
    return Clamped(-b - std::sqrt(std::max(disc, 0.0)), maxDistance);
}

void KeepMin(std::optional<float>& best, std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
}

}  // namespace

std::optional<float> Geometry2D::RaySegment(Vector2 origin, Vector2 dir, float maxDistance,
                                            Vector2 a, Vector2 b) {
    return RaySegD(W(origin), W(dir), maxDistance, W(a), W(b));
}

std::optional<float> Geometry2D::RayCircle(Vector2 origin, Vector2 dir, float maxDistance,
                                           Vector2 centre, float radius) {
    return RayCircleD(W(origin), W(dir), maxDistance, W(centre), radius);
}

std::optional<float> Geometry2D::CircleSweepSegment(Vector2 origin, float radius, Vector2 dir,
                                                    float maxDistance, Vector2 a, Vector2 b) {
    D2 o = W(origin), d = W(dir), A = W(a), B = W(b);
    if (radius <= 0) return RaySegD(o, d, maxDistance, A, B);
    double rt = radius + kTouch;
    // Must come before the side tests: from inside the capsule those would report where the ray
    // leaves it, not 0.
    if (SqrDistPointSeg(o, A, B) <= rt * rt) return 0.f;
    // From outside, the first touch is where the ray enters the capsule:
    // one of its two flat sides or one of the end circles.
    std::optional<float> best;
    D2 e = B - A;
    double elen = std::sqrt(Dot(e, e));
    if (elen > 0) {
        // Perpendicular to ab with length radius: for (0,0)-(4,0) and radius 1 it is (0,1),
        // putting the flat sides at y = 1 and y = -1.
        D2 n = D2{-e.y, e.x} * (radius / elen);
        KeepMin(best, RaySegD(o, d, maxDistance, A + n, B + n));
        KeepMin(best, RaySegD(o, d, maxDistance, A - n, B - n));
    }
    KeepMin(best, RayCircleD(o, d, maxDistance, A, radius));
    if (elen > 0) KeepMin(best, RayCircleD(o, d, maxDistance, B, radius));
    return best;
}

bool Geometry2D::SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    D2 A = W(a), B = W(b);
    D2 e = B - A;
    double len = std::sqrt(Dot(e, e));
    // A zero-length ab has no direction to normalise, so it is tested as a point.
    if (len == 0) return PointOnSegment(a, c, d);
    return RaySegD(A, e * (1.0 / len), len, W(c), W(d)).has_value();
}

bool Geometry2D::SegmentIntersectsCircle(Vector2 a, Vector2 b, Vector2 centre, float radius) {
    double rt = std::max(0.0, static_cast<double>(radius)) + kTouch;
    return SqrDistPointSeg(W(centre), W(a), W(b)) <= rt * rt;
}

bool Geometry2D::PointOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    return SqrDistPointSeg(W(p), W(a), W(b)) <= kTouch * kTouch;
}

bool Geometry2D::PointInPolygon(Vector2 point, std::span<const Vector2> polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    D2 p = W(point);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        D2 a = W(polygon[j]), b = W(polygon[i]);
        if (SqrDistPointSeg(p, a, b) <= kTouch * kTouch) return true;
        // Even-odd: count edges crossing the horizontal ray to the right of p.
        if ((a.y > p.y) != (b.y > p.y)) {
            // With the strict comparison a vertex level with p counts as not above it: an outline
            // passing through that height there is counted once, a peak zero times and a valley
            // twice, so parity holds. Horizontal edges never count.
            double side = Cross(b - a, p - a);  // > 0: p left of a->b
            if ((b.y > a.y) ? side > 0 : side < 0) inside = !inside;
        }
    }
    return inside;
}

Vector2 Geometry2D::ClosestPointOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    D2 A = W(a), e = W(b) - A;
    double len2 = Dot(e, e);
    double u = len2 > 0 ? std::clamp(Dot(W(p) - A, e) / len2, 0.0, 1.0) : 0.0;
    D2 q = A + e * u;
    return {static_cast<float>(q.x), static_cast<float>(q.y)};
}

float Geometry2D::SqrDistancePointSegment(Vector2 p, Vector2 a, Vector2 b) {
    return static_cast<float>(SqrDistPointSeg(W(p), W(a), W(b)));
}

Vector2 Geometry2D::ClosestPointOnOutline(Vector2 p, std::span<const Vector2> polygon) {
    size_t n = polygon.size();
    if (n == 0) return p;
    if (n == 1) return polygon[0];
    Vector2 best = polygon[0];
    double bestD = INFINITY;
    size_t edges = n == 2 ? 1 : n;
    for (size_t i = 0; i < edges; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        double d = SqrDistPointSeg(W(p), W(a), W(b));
        if (d < bestD) {
            bestD = d;
            best = ClosestPointOnSegment(p, a, b);
        }
    }
    return best;
}

}  // namespace tanglo
