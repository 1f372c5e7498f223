/*
 * Builds a table of cumulative lengths by sampling the curve, then uses it to turn a distance into
 * a position. The constructor merges repeated points and fills the table through Evaluate;
 * AtDistance searches it and calls Evaluate again with the parameter it finds. An empty path
 * yields zero throughout.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace tanglo {

CatmullRomPath::CatmullRomPath(const std::vector<Vector3>& points, int resolution)
    : _resolution(std::max(1, resolution)) {
    if (points.empty()) return;
    _givenToPoint.reserve(points.size());
    for (const Vector3& p : points) {
        if (_points.empty() || SqrMagnitude(p - _points.back()) >= kSamePointSqr)
            _points.push_back(p);
        // Repeats map to the point they were merged into: A, A, B keeps two points and stores 0,
        // 0, 1, so callers can go on using their own indices.
        _givenToPoint.push_back(_points.size() - 1);
    }
    const size_t segments = _points.size() - 1;
    _length.reserve(segments * _resolution + 1);
    _length.push_back(0.f);
    Vector3 prev = _points[0];
    for (size_t s = 0; s < segments; ++s)
        for (int k = 1; k <= _resolution; ++k) {
            Vector3 p = Evaluate(s, static_cast<float>(k) / _resolution);
            _length.push_back(_length.back() + glm::length(p - prev));
            prev = p;
        }
}

Vector3 CatmullRomPath::Evaluate(size_t segment, float u) const {
    if (_points.empty()) return Vector3(0.f);
    const size_t n = _points.size();
    if (n == 1) return _points[0];
    segment = std::min(segment, n - 2);
    const Vector3& p1 = _points[segment];
    const Vector3& p2 = _points[segment + 1];
    // A missing neighbour is mirrored through the end point. With only two points, 0 and 1, the
    // neighbours become -1 and 2 and the curve is a straight line at even speed.
    const Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 < n ? _points[segment + 2] : p2 + (p2 - p1);
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.f * p1) + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

float CatmullRomPath::DistanceAt(size_t givenIndex) const {
    if (_length.empty()) return 0.f;
    size_t point = _givenToPoint[std::min(givenIndex, _givenToPoint.size() - 1)];
    // Each segment adds _resolution samples, so at resolution 10 point 2 lies at sample 20.
    size_t sample = std::min(point * _resolution, _length.size() - 1);
    return _length[sample];
}

Vector3 CatmullRomPath::AtDistance(float distance) const {
    if (_points.empty()) return Vector3(0.f);
    if (_points.size() == 1 || Length() <= 0.f)
        return distance > 0 ? _points.back() : _points.front();
    if (distance <= 0.f) return _points.front();
    if (distance >= Length()) return _points.back();
    // First sample at or past the distance; interpolate the curve parameter inside it.
    auto it = std::lower_bound(_length.begin(), _length.end(), distance);
    // The distance is above 0 and below the length here, so hi is at least 1 and lo is valid.
    size_t hi = static_cast<size_t>(it - _length.begin());
    size_t lo = hi - 1;
    float span = _length[hi] - _length[lo];
    float frac = span > 0 ? (distance - _length[lo]) / span : 0.f;
    float sampleParam = static_cast<float>(lo) + frac;  // in samples from the start
    // At resolution 10, halfway between samples 12 and 13 is 12.5, which gives segment 1 and u
    // 0.25.
    size_t segment = std::min(static_cast<size_t>(sampleParam / _resolution), _points.size() - 2);
    float u = (sampleParam - static_cast<float>(segment * _resolution)) / _resolution;
    return Evaluate(segment, std::clamp(u, 0.f, 1.f));
}

}  // namespace tanglo
