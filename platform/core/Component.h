// Behaviour attached to a node. The world calls the optional hooks in the
// house order: Awake, OnEnable, Start (before the first Update), Update,
// FixedUpdate, LateUpdate, OnDisable, OnDestroy.
#pragma once

#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace tanglo {

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node& node() const { return *_node; }
    World& world() const { return _node->world(); }
    const std::string& name() const { return _node->name(); }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // Lower numbers run first; equal numbers run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    template <class T>
    T* GetComponent() const {
        return _node->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent() const {
        return _node->GetComponentInParent<T>();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _node->GetComponentsInChildren<T>(includeInactive);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;
    // Drives the hooks from activation changes, so each fires exactly once
    // per transition.
    void RefreshLiveState();
    void RunAwake();
    void Kill();

    Node* _node = nullptr;
    uint64_t _creationIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable delivered and OnDisable not yet
    bool _started = false;
    bool _waitingBuild = false;  // added inside an open build scope
};

}  // namespace tanglo
