/*
 * Turns enabling, activation and destruction into hook calls, with _awoken and _live recording
 * what has been delivered so that a repeated refresh fires nothing twice.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace tanglo {

bool Component::isActiveAndEnabled() const {
    return !IsDestroyed() && _enabled && _node->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLiveState();
}

void Component::RunAwake() {
    _awoken = true;
    Awake();
}

void Component::RefreshLiveState() {
    if (IsDestroyed() || _waitingBuild) return;
    bool nodeActive = _node->activeInHierarchy();
    if (nodeActive && !_awoken) {
        RunAwake();
        if (IsDestroyed()) return;
    }
    // Awake may have disabled the component or deactivated its node, so activity is read again.
    bool shouldLive = _enabled && _node->activeInHierarchy();
    if (shouldLive && !_live) {
        _live = true;
        OnEnable();
    } else if (!shouldLive && _live) {
        _live = false;
        OnDisable();
        world().NotifyComponentDisabled(*this);
    }
}

void Component::Kill() {
    if (IsDestroyed()) return;
    if (_live) {
        _live = false;
        OnDisable();
        world().NotifyComponentDisabled(*this);
    }
    // A component that never awoke, such as one on a never active node, gets no OnDestroy.
    if (_awoken) OnDestroy();
    MarkDestroyed();
    world().NotifyDestroyed(*this);
}

}  // namespace tanglo
