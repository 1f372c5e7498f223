// The world-space segments of a polygon outline (closed) or of an edge
// polyline (open, grown by its radius), and the casts against them.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

struct CastQuery2D;
struct CastContact2D;

// A box around every run of a few segments lets a cast near one end of a
// long rope skip the rest of it without looking at each segment.
class SegmentChain2D {
public:
    static constexpr size_t kRun = 8;  // segments per box

    // Takes the world points; `grow` is the radius around the segments.
    void Build(std::span<const Vector2> worldPoints, bool closed, float grow);
    const std::vector<Vector2>& points() const { return _pts; }
    size_t segmentCount() const { return _segments; }

    // First contact of the cast with the grown segments (0 when it starts
    // touching one); point on the grown surface and normal toward the cast.
    bool Sweep(const CastQuery2D& q, CastContact2D& out) const;
    // Whether a circle at c touches the grown segments.
    bool TouchesCircle(Vector2 c, float radius) const;
    // Nearest point on the bare segments and its squared distance.
    Vector2 Closest(Vector2 p, float& sqrDistance) const;

private:
    Vector2 A(size_t i) const { return _pts[i]; }
    Vector2 B(size_t i) const { return _pts[(i + 1) % _pts.size()]; }
    // Box of run r, grown, lies wholly outside [lo, hi].
    bool RunOutside(size_t r, Vector2 lo, Vector2 hi) const;

    std::vector<Vector2> _pts;
    size_t _segments = 0;
    float _grow = 0;
    std::vector<Vector2> _runMin, _runMax;  // already grown
};

}  // namespace tanglo
