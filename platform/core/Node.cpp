/*
 * Keeps the node tree, its transforms and its active state. A parent owns its children, and a node
 * without a parent is owned by its scene's _roots, so moving a node means moving its unique_ptr
 * between those lists. World values are worked out on demand by walking up the parents, and the
 * world setters convert to local values. Activity changes travel down through PropagateActivation,
 * where each component refreshes itself and runs its hooks.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace tanglo {

Node::Node(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

void Node::TransformChanged() { _world->BumpTransformVersion(); }

Node::~Node() {
    // Children and components go with us; no hooks run here (Destroy ran them).
    _components.clear();
    _children.clear();
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

// Returns a copy of the pointers, so callers can loop while the list changes; destroyed children
// still in the list are included.
std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(_children.size());
    for (auto& c : _children) out.push_back(c.get());
    return out;
}

Node& Node::CreateChild(std::string name) { return _world->CreateNode(std::move(name), this); }

// Goes down one level per part: "a/b" looks for a direct child a, then for b under it. The first
// child in order that matches and is not destroyed wins, with no return to a later namesake, and a
// missing part gives null.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : cur->_children)
            if (!c->IsDestroyed() && c->_name == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

// A node counts as a child of itself, which is how SetParent also refuses to make a node its own
// parent.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

size_t Node::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    size_t cur = GetSiblingIndex();
    auto self = std::move(list[cur]);
    list.erase(list.begin() + static_cast<long>(cur));
    // The index counts positions once the node is taken out, and too large a value puts it last.
    // Moving a to 1 in a, b, c gives b, a, c.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
}

void Node::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (auto& c : _children) c->SetSceneRecursive(s);
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and activity depend on the old parent, so they are read before the move.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = activeInHierarchy();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the node would delete
    // it.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    if (newParent) {
        newParent->_children.push_back(std::move(self));
        SetSceneRecursive(newParent->_scene);
    } else {
        // A node that loses its parent joins the active scene, which may not be the one it was in.
        Scene* s = _world->activeScene() ? _world->activeScene() : _scene;
        s->_roots.push_back(std::move(self));
        SetSceneRecursive(s);
    }
    _parent = newParent;
    TransformChanged();
    if (worldPositionStays) {
        // _parent is already the new one here, so the setters convert against it.
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1.f);
        Vector3 ls;
        // A world scale of 6 under a parent scale of 2 gives 3. A zero parent scale can't be
        // divided by, so the world scale is used as it is.
        for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
        SetLocalScale(ls);
    }
    if (wasActive != activeInHierarchy()) PropagateActivation(activeInHierarchy());
}

Matrix4 Node::localToWorldMatrix() const {
    // Applied right to left: scale, rotation, then translation. With scale 2 and position (5, 0,
    // 0), the point (1, 0, 0) goes to (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4 Node::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Node::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Node::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Node::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

void Node::SetRotation(const Quaternion& q) {
    // Undoing the parent's rotation first makes rotation() come back as q.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated,
// unevenly scaled parent.
Vector3 Node::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Node::Rotate(const Vector3& eulerDeg, bool worldSpace) {
    Quaternion r = QuaternionEuler(eulerDeg);
    // Multiplying in front turns about the world axes, behind about the node's own.
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(_localRotation * r);
}

Vector3 Node::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
Vector3 Node::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
Vector3 Node::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Node::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Node::TransformVector(const Vector3& v) const {
    // A w of 0 leaves out the translation but keeps the scale, which TransformDirection ignores.
    return Vector3(localToWorldMatrix() * glm::vec4(v, 0.f));
}
Vector3 Node::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(v, 0.f));
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf || n->IsDestroyed()) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    bool parentActive = !_parent || _parent->activeInHierarchy();
    // Set before propagating, because components read activeInHierarchy to decide their state.
    // Under an inactive parent just the flag changes, and hooks wait until the ancestors are
    // active.
    _activeSelf = active;
    if (parentActive) PropagateActivation(active);
}

void Node::PropagateActivation(bool nowActive) {
    // Snapshot: hooks may add or remove children.
    std::vector<Component*> comps;
    for (auto& c : _components) comps.push_back(c.get());
    for (auto* c : comps) c->RefreshLiveState();
    // A child switched off itself was inactive before and stays so, hence its whole subtree is
    // skipped.
    for (auto* ch : Children())
        if (ch->_activeSelf) ch->PropagateActivation(nowActive);
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    c->_node = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    _world->RegisterComponent(*raw);
    // Comes last because it can run Awake and OnEnable at once, and those may use the node and
    // world.
    raw->RefreshLiveState();
}

}  // namespace tanglo
