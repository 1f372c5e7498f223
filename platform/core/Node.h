// A scene node: name, place in the hierarchy, transform, activation, physics
// layer and the components living on it. Nodes are owned by their parent
// (or their scene, for roots); game code holds Ref<Node>.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tanglo {

class Component;
class World;
class Scene;

class Node : public Object {
public:
    Node(World& world, std::string name);
    ~Node() override;

    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    // Slash-separated names from the root, e.g. "Canvas/GameScreen/Retry".
    std::string Path() const;

    // --- hierarchy ---
    Node* parent() const { return _parent; }
    // Reparents, keeping the world transform when worldPositionStays.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    size_t childCount() const { return _children.size(); }
    Node* GetChild(size_t i) const { return _children[i].get(); }
    // Children in order, destroyed ones included until the end of the frame.
    std::vector<Node*> Children() const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // Direct child by name, or a slash path of names; null when absent.
    Node* Find(const std::string& path) const;
    bool IsChildOf(const Node* ancestor) const;
    // Creates an empty child node.
    Node& CreateChild(std::string name);

    // --- transform ---
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        TransformChanged();
    }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        TransformChanged();
    }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        TransformChanged();
    }
    Vector3 localEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(QuaternionEuler(deg)); }

    Vector3 position() const;
    void SetPosition(const Vector3& worldPos);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRot);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(QuaternionEuler(deg)); }
    Vector3 lossyScale() const;
    void Rotate(const Vector3& eulerDeg, bool worldSpace = false);

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& world) const;
    Vector3 right() const { return TransformDirection({1, 0, 0}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }
    Vector3 forward() const { return TransformDirection({0, 0, 1}); }

    // --- activation ---
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!t->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!t->IsDestroyed()) out.push_back(t);
        return out;
    }
    // This node first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // This node and its descendants, pre-order; inactive ones only on request.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same appended to `out`, for walks each frame that keep their list.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
        // As GetComponents would list them, without a list of its own.
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!t->IsDestroyed()) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    // Activation changed somewhere above or here: wake, enable or disable
    // the components of this subtree.
    void PropagateActivation(bool nowActive);
    void SetSceneRecursive(Scene* s);
    // Bumps the world's transform version.
    void TransformChanged();

    World* _world;
    Scene* _scene = nullptr;
    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vector3 _localPosition{0.f};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1.f};
    bool _activeSelf = true;
    int _layer = 0;
};

}  // namespace tanglo

#include "platform/core/Component.h"
