// Moves a value along a Catmull-Rom curve from where it starts through a
// list of waypoints, at constant speed (the ease shapes the distance), and
// reports each waypoint as it is reached.
#pragma once

#include <functional>
#include <vector>

#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tween.h"

namespace tanglo {

class PathTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;
    using WaypointCallback = std::function<void(int waypointIndex)>;

    // resolution: samples per segment for measuring the curve.
    PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
              int resolution, Ease ease);

    // Called with i when the tween reaches waypoints[i] going forward. A
    // value already sitting on waypoints[0] reaches it as the tween starts.
    void OnWaypoint(WaypointCallback cb) { _onWaypoint = std::move(cb); }
    const CatmullRomPath& path() const { return _path; }

protected:
    void Startup() override;
    void Apply(int loopIndex, float p) override;
    void ReleaseExtra() override;

private:
    Getter _getter;
    Setter _setter;
    std::vector<Vector3> _waypoints;
    int _resolution;
    CatmullRomPath _path;
    WaypointCallback _onWaypoint;
    size_t _nextWaypoint = 0;
    int _lastLoop = -1;
};

}  // namespace tanglo
