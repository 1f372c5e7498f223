/*
 * Passes a waypoint callback on to the path tween while it is active, otherwise drops it.
 */
#include "platform/tween/PathHandle.h"

namespace tanglo {

PathHandle& PathHandle::OnWaypoint(PathTween::WaypointCallback cb) {
    if (_tween && _tween->IsActive())
        static_cast<PathTween*>(_tween.get())->OnWaypoint(std::move(cb));
    return *this;
}

}  // namespace tanglo
