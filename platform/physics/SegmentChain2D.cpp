/*
 * Stores a chain of points as segments and answers sweeps, touch tests and nearest-point searches
 * on it. Build groups the segments into runs of kRun and gives each run a grown box; the queries
 * discard whole runs by box before they do exact work per segment. The boxes are computed once, so
 * moved points need a new Build.
 */
#include "platform/physics/SegmentChain2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry2D.h"

namespace tanglo {

namespace {
// Looser than the exact tests' touching tolerance, so rejection never
// drops a contact the exact test would report.
constexpr float kSlack = 1e-5f;

// Strict comparisons: boxes that merely touch go on to the exact test.
bool BoxOutside(Vector2 mn, Vector2 mx, Vector2 lo, Vector2 hi) {
    return mx.x < lo.x || mn.x > hi.x || mx.y < lo.y || mn.y > hi.y;
}
}  // namespace

void SegmentChain2D::Build(std::span<const Vector2> worldPoints, bool closed, float grow) {
    _pts.assign(worldPoints.begin(), worldPoints.end());
    size_t n = _pts.size();
    // Closing takes three points, since with two it would repeat the same segment. Three points
    // give 3 segments closed and 2 open; two points give 1 either way.
    _segments = n < 2 ? 0 : (closed && n > 2 ? n : n - 1);
    _grow = grow;
    // Rounds up, so 9 segments make 2 runs, the second holding one.
    size_t runs = (_segments + kRun - 1) / kRun;
    _runMin.resize(runs);
    _runMax.resize(runs);
    Vector2 g(grow + kSlack);
    for (size_t r = 0; r < runs; ++r) {
        Vector2 mn = A(r * kRun), mx = mn;
        for (size_t i = r * kRun; i < std::min(_segments, (r + 1) * kRun); ++i) {
            mn = glm::min(mn, B(i));
            mx = glm::max(mx, B(i));
        }
        _runMin[r] = mn - g;
        _runMax[r] = mx + g;
    }
}

bool SegmentChain2D::RunOutside(size_t r, Vector2 lo, Vector2 hi) const {
    return BoxOutside(_runMin[r], _runMax[r], lo, hi);
}

bool SegmentChain2D::Sweep(const CastQuery2D& q, CastContact2D& out) const {
    // The two radii are added so the exact test can sweep one circle against a bare segment. The
    // boxes include _grow but not the cast's radius, so q.boxMin and q.boxMax must already cover
    // it.
    float r = q.radius + _grow;
    Vector2 g(_grow + kSlack);
    float best = INFINITY;
    size_t bestSeg = 0;
    for (size_t run = 0; run < _runMin.size() && best > 0; ++run) {
        if (RunOutside(run, q.boxMin, q.boxMax)) continue;
        size_t end = std::min(_segments, (run + 1) * kRun);
        for (size_t i = run * kRun; i < end; ++i) {
            Vector2 a = A(i), b = B(i);
            if (BoxOutside(glm::min(a, b) - g, glm::max(a, b) + g, q.boxMin, q.boxMax)) continue;
            auto t = Geometry2D::CircleSweepSegment(q.origin, r, q.dir, q.distance, a, b);
            if (t && *t < best) {
                best = *t;
                bestSeg = i;
                if (best == 0) break;  // started touching: nothing comes earlier
            }
        }
    }
    if (best == INFINITY) return false;
    Vector2 a = A(bestSeg), b = B(bestSeg);
    Vector2 centre = q.origin + q.dir * best;
    Vector2 onSeg = Geometry2D::ClosestPointOnSegment(centre, a, b);
    Vector2 n = Normalized(centre - onSeg);
    if (SqrMagnitude(n) == 0) {
        // A ray touching the bare segment: the side it came from.
        n = Normalized(Vector2(a.y - b.y, b.x - a.x));
        // Of the two perpendiculars, takes the one against the cast: a segment from (0,0) to (2,0)
        // gives (0,1), which an upward cast flips to (0,-1).
        if (glm::dot(n, q.dir) > 0) n = -n;
    }
    out.distance = best;
    // Moves from the bare segment out to the grown surface.
    out.point = onSeg + n * _grow;
    out.normal = n;
    return true;
}

bool SegmentChain2D::TouchesCircle(Vector2 c, float radius) const {
    float r = radius + _grow;
    Vector2 lo = c - Vector2(radius), hi = c + Vector2(radius);
    Vector2 g(_grow + kSlack);
    for (size_t run = 0; run < _runMin.size(); ++run) {
        if (RunOutside(run, lo, hi)) continue;
        size_t end = std::min(_segments, (run + 1) * kRun);
        for (size_t i = run * kRun; i < end; ++i) {
            Vector2 a = A(i), b = B(i);
            if (BoxOutside(glm::min(a, b) - g, glm::max(a, b) + g, lo, hi)) continue;
            if (Geometry2D::SegmentIntersectsCircle(a, b, c, r)) return true;
        }
    }
    return false;
}

Vector2 SegmentChain2D::Closest(Vector2 p, float& sqrDistance) const {
    // An empty chain returns p itself at distance 0; a single point has no segments and is the
    // answer as it stands.
    Vector2 best = _pts.empty() ? p : _pts[0];
    float bestD = _pts.empty() ? 0.f : SqrMagnitude(p - best);
    for (size_t run = 0; run < _runMin.size(); ++run) {
        // A run whose box is farther than the best so far cannot hold a nearer point.
        Vector2 d = glm::max(glm::max(_runMin[run] - p, p - _runMax[run]), Vector2(0.f));
        if (SqrMagnitude(d) > bestD) continue;
        size_t end = std::min(_segments, (run + 1) * kRun);
        for (size_t i = run * kRun; i < end; ++i) {
            Vector2 q = Geometry2D::ClosestPointOnSegment(p, A(i), B(i));
            float dq = SqrMagnitude(p - q);
            if (dq < bestD) {
                bestD = dq;
                best = q;
            }
        }
    }
    sqrDistance = bestD;
    return best;
}

}  // namespace tanglo
