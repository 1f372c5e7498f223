/*
 * Creates tweens for common properties and registers them with the manager of the right world. A
 * factory typically finds the manager, wraps the property in getter and setter lambdas, and
 * returns a handle that shares the tween with the manager. Without a world, the factories that
 * look up a manager here return an empty handle. Kill and IsTweening go straight to the target's
 * own world.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/tween/PunchTween.h"
#include "platform/tween/ShakeTween.h"

namespace tanglo::Tweens {

namespace detail {

// Nodes and components lead to their own world; a null target or another kind of object falls back
// to the current one. The result is null when there is no world, so it has to be checked before
// use.
TweenManager* ManagerFor(const Object* target) {
    World* world = nullptr;
    if (auto* n = dynamic_cast<const Node*>(target))
        world = &n->world();
    else if (auto* c = dynamic_cast<const Component*>(target))
        world = &c->world();
    else
        world = World::Current();
    return world ? &world->Service<TweenManager>() : nullptr;
}

TweenHandle Start(TweenManager* manager, std::shared_ptr<Tween> t, const Object* target) {
    if (target) t->SetTarget(target);
    // Has to come before the move below: Add ignores an empty pointer, so the tween would never
    // play.
    manager->Add(t);
    return TweenHandle(std::move(t));
}

}  // namespace detail

namespace {

TweenHandle NodeValue(Node& node, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      const Vector3& to, float duration) {
    return detail::MakeValue<Vector3>(&node, std::move(get), std::move(set), to, duration);
}

TweenHandle MakeFade(const Object* target, std::function<Color()> getter,
                     std::function<void(Color)> setter, float alpha, float duration) {
    if (!getter || !setter) return {};
    // Copies getter because the next statement moves the original away; in the other order this
    // would capture an emptied function.
    auto get = [getter] { return getter().a; };
    auto set = [getter = std::move(getter), setter = std::move(setter)](float a) {
        // The colour is read afresh on each update, so changes other code makes to red, green or
        // blue are kept and only alpha is replaced.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return detail::MakeValue<float>(target, get, set, alpha, duration);
}

}  // namespace

TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                 float duration) {
    return MakeFade(nullptr, std::move(getter), std::move(setter), alpha, duration);
}

TweenHandle Fade(const Object& target, std::function<Color()> getter,
                 std::function<void(Color)> setter, float alpha, float duration) {
    return MakeFade(&target, std::move(getter), std::move(setter), alpha, duration);
}

TweenHandle Move(Node& node, const Vector3& to, float duration) {
    // Both lambdas test this reference before use: with the node gone, the getter gives a zero
    // vector and the setter does nothing.
    Ref<Node> n(&node);
    return NodeValue(
        node, [n] { return n ? n->position() : Vector3(0.f); },
        [n](Vector3 v) {
            if (n) n->SetPosition(v);
        },
        to, duration);
}

TweenHandle LocalMove(Node& node, const Vector3& to, float duration) {
    Ref<Node> n(&node);
    return NodeValue(
        node, [n] { return n ? n->localPosition() : Vector3(0.f); },
        [n](Vector3 v) {
            if (n) n->SetLocalPosition(v);
        },
        to, duration);
}

TweenHandle Scale(Node& node, const Vector3& to, float duration) {
    Ref<Node> n(&node);
    return NodeValue(
        node, [n] { return n ? n->localScale() : Vector3(1.f); },
        [n](Vector3 v) {
            if (n) n->SetLocalScale(v);
        },
        to, duration);
}

TweenHandle Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vector3(uniform), duration);
}

namespace {
TweenHandle MakeRotate(Node& node, const Vector3& euler, float duration, RotateMode mode,
                       bool local) {
    TweenManager* m = detail::ManagerFor(&node);
    if (!m) return {};
    auto t = std::make_shared<RotationTween>(node, euler, duration, mode, local, m->defaultEase);
    return detail::Start(m, std::move(t), &node);
}
}  // namespace

TweenHandle Rotate(Node& node, const Vector3& euler, float duration, RotateMode mode) {
    return MakeRotate(node, euler, duration, mode, false);
}

TweenHandle LocalRotate(Node& node, const Vector3& euler, float duration, RotateMode mode) {
    return MakeRotate(node, euler, duration, mode, true);
}

TweenHandle PunchScale(Node& node, const Vector3& punch, float duration, int vibrato,
                       float elasticity) {
    TweenManager* m = detail::ManagerFor(&node);
    if (!m) return {};
    Ref<Node> n(&node);
    auto t = std::make_shared<PunchTween>([n] { return n ? n->localScale() : Vector3(1.f); },
                                          [n](Vector3 v) {
                                              if (n) n->SetLocalScale(v);
                                          },
                                          punch, duration, vibrato, elasticity, m->defaultEase);
    return detail::Start(m, std::move(t), &node);
}

TweenHandle ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato,
                          float randomness, bool fadeOut) {
    TweenManager* m = detail::ManagerFor(&node);
    if (!m) return {};
    Ref<Node> n(&node);
    // Shared by both lambdas: the first stores the rotation when the shake starts, after any
    // delay, and the second builds on it. Adding offsets to the current rotation instead would
    // pile them up from frame to frame.
    auto base = std::make_shared<Quaternion>(1, 0, 0, 0);
    auto t = std::make_shared<ShakeTween>(
        [n, base] {
            if (n) *base = n->localRotation();
        },
        [n, base](const Vector3& offset) {
            // Multiplying on the right turns the node about its own axes as they stood in the base
            // rotation.
            if (n) n->SetLocalRotation(*base * QuaternionEuler(offset));
        },
        strength, duration, vibrato, randomness, fadeOut, m->defaultEase);
    return detail::Start(m, std::move(t), &node);
}

PathHandle Path(Node& node, std::vector<Vector3> waypoints, float duration, int resolution) {
    TweenManager* m = detail::ManagerFor(&node);
    if (!m) return {};
    Ref<Node> n(&node);
    auto t =
        std::make_shared<PathTween>([n] { return n ? n->position() : Vector3(0.f); },
                                    [n](Vector3 v) {
                                        if (n) n->SetPosition(v);
                                    },
                                    std::move(waypoints), duration, resolution, m->defaultEase);
    // Repeats the steps of detail::Start, which returns a plain TweenHandle where a PathHandle is
    // needed.
    t->SetTarget(&node);
    m->Add(t);
    return PathHandle(std::move(t));
}

// The duration starts at 0, so without a delay the sequence must be filled before the manager next
// drives it: an empty one completes at once, and later builder calls on its handle do nothing.
SequenceHandle Sequence() {
    TweenManager* m = detail::ManagerFor(nullptr);
    if (!m) return {};
    // Needs the qualified name because this function hides the class of the same name.
    auto s = std::make_shared<::tanglo::Sequence>();
    m->Add(s);
    return SequenceHandle(std::move(s));
}

// Targets are matched by identity, so killing by node does not reach tweens aimed at one of its
// components.
int Kill(const Node& target, bool complete) {
    return target.world().Service<TweenManager>().Kill(target, complete);
}

int Kill(const Component& target, bool complete) {
    return target.world().Service<TweenManager>().Kill(target, complete);
}

bool IsTweening(const Node& target) {
    return target.world().Service<TweenManager>().IsTweening(target);
}

bool IsTweening(const Component& target) {
    return target.world().Service<TweenManager>().IsTweening(target);
}

}  // namespace tanglo::Tweens
