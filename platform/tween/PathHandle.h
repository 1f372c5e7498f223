// Handle of a path tween: the fluent tween setters plus the waypoint callback.
#pragma once

#include "platform/tween/BasicTweenHandle.h"
#include "platform/tween/PathTween.h"

namespace tanglo {

class PathHandle : public BasicTweenHandle<PathHandle> {
public:
    PathHandle() = default;
    explicit PathHandle(std::shared_ptr<PathTween> t) : BasicTweenHandle(std::move(t)) {}

    // Called with i when the tween reaches waypoint i.
    PathHandle& OnWaypoint(PathTween::WaypointCallback cb);
};

}  // namespace tanglo
