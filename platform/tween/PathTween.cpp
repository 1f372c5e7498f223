/*
 * Startup reads the current value and builds the curve from it through the waypoints; Apply turns
 * eased progress into a distance, sets the value there and reports the waypoints passed.
 */
#include "platform/tween/PathTween.h"

namespace tanglo {

PathTween::PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                     int resolution, Ease ease)
    : Tween(duration, ease),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _waypoints(std::move(waypoints)),
      _resolution(resolution) {}

void PathTween::Startup() {
    Vector3 start = _getter ? _getter() : Vector3(0.f);
    std::vector<Vector3> points;
    points.reserve(_waypoints.size() + 1);
    points.push_back(start);
    // Relative waypoints are offsets from the start, not from each other: start 1 with offsets 2
    // and 3 visits 3 and 4.
    for (const Vector3& w : _waypoints) points.push_back(relative() ? start + w : w);
    _path = CatmullRomPath(std::move(points), _resolution);
}

void PathTween::Apply(int loopIndex, float p) {
    const float distance = Eased(p) * _path.Length();
    if (_setter) _setter(_path.AtDistance(distance));
    if (!CanGoOn()) return;

    const bool backwards = loopType() == LoopType::Yoyo && loopIndex % 2 == 1;
    if (loopIndex != _lastLoop) {
        _lastLoop = loopIndex;
        // A backward loop reaches nothing new; every forward loop starts over.
        _nextWaypoint = backwards ? _waypoints.size() : 0;
    }
    if (backwards || !_onWaypoint) return;
    // The start is point 0 of the path, so waypoint i is point i + 1. One long step can report
    // several waypoints.
    while (_nextWaypoint < _waypoints.size() &&
           _path.DistanceAt(_nextWaypoint + 1) <= distance + 1e-5f) {
        // Advanced before the call, so a waypoint is not reported twice.
        int index = static_cast<int>(_nextWaypoint++);
        // Copy: the callback may replace itself.
        WaypointCallback cb = _onWaypoint;
        cb(index);
        if (!CanGoOn()) return;
    }
}

void PathTween::ReleaseExtra() {
    _getter = nullptr;
    _setter = nullptr;
    _onWaypoint = nullptr;
}

}  // namespace tanglo
