// A Catmull-Rom curve through a list of points, measured by sampling so a
// tween can move along it at constant speed. The curve passes through every
// point; the ends get mirrored control points. Repeated points are merged,
// since a zero-length segment would otherwise loop back on itself.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // resolution: samples per segment used to measure the length (at least 1).
    CatmullRomPath(const std::vector<Vector3>& points, int resolution);

    float Length() const { return _length.empty() ? 0.f : _length.back(); }
    // Distance along the curve at which the i-th given point lies.
    float DistanceAt(size_t givenIndex) const;
    // The point at a distance along the curve, clamped to its ends.
    Vector3 AtDistance(float distance) const;
    // Position within segment i (from points()[i] to points()[i + 1]), u in [0, 1].
    Vector3 Evaluate(size_t segment, float u) const;
    // The points the curve runs through, repeats merged.
    const std::vector<Vector3>& points() const { return _points; }

private:
    std::vector<Vector3> _points;
    std::vector<size_t> _givenToPoint;
    int _resolution = 1;
    std::vector<float> _length;  // cumulative, one entry per sample, starting at 0
};

}  // namespace tanglo
