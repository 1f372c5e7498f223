// The tween factories game code calls: value tweens through a getter and a
// setter, fades, and the node shortcuts (move, rotate, scale, punch, shake,
// path). Each starts playing at once on the world's TweenManager and hands
// back a handle with fluent setters:
//
//   Tweens::Scale(node, 1.2f, 0.8f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::PunchScale(view, Vector3(0.1f), 0.25f)).AppendInterval(0.05f);
//
// Node tweens target their node: Tweens::Kill(node) stops them, and they end
// silently when the node is destroyed. Value tweens get a target through the
// target-first overloads or SetTarget. Without a world to run in, a factory
// returns an empty handle.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/tween/PathHandle.h"
#include "platform/tween/RotationTween.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace tanglo::Tweens {

namespace detail {
// The manager of the target's world, else of the current world; may be null.
TweenManager* ManagerFor(const Object* target);
TweenHandle Start(TweenManager* manager, std::shared_ptr<Tween> t, const Object* target);

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

template <class Getter>
using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

template <class T>
TweenHandle MakeValue(const Object* target, std::function<T()> getter,
                      std::function<void(T)> setter, T end, float duration) {
    static_assert(kTweenable<T>, "tweens run on float, int, Vector2, Vector3 or Color");
    TweenManager* m = ManagerFor(target);
    if (!m) return {};
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration,
                                             m->defaultEase);
    return Start(m, std::move(t), target);
}
}  // namespace detail

// Tweens whatever the getter reads to `end`; the value type is the getter's.
template <class Getter, class Setter>
TweenHandle To(Getter&& getter, Setter&& setter, detail::ValueOf<Getter> end, float duration) {
    using T = detail::ValueOf<Getter>;
    return detail::MakeValue<T>(nullptr, std::forward<Getter>(getter), std::forward<Setter>(setter),
                                end, duration);
}
// The same, aimed at `target` (kill-by-target, silent end when it is destroyed).
template <class Getter, class Setter>
TweenHandle To(const Object& target, Getter&& getter, Setter&& setter, detail::ValueOf<Getter> end,
               float duration) {
    using T = detail::ValueOf<Getter>;
    return detail::MakeValue<T>(&target, std::forward<Getter>(getter), std::forward<Setter>(setter),
                                end, duration);
}
// A value of its own from `from` to `to`, handed to onValue on every update.
template <class T, class OnValue>
TweenHandle Value(T from, std::type_identity_t<T> to, float duration, OnValue&& onValue) {
    return detail::MakeValue<T>(
        nullptr, [from] { return from; }, std::forward<OnValue>(onValue), to, duration);
}

// Fades the alpha of any colour, leaving red, green and blue as they are
// at each update.
TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                 float duration);
TweenHandle Fade(const Object& target, std::function<Color()> getter,
                 std::function<void(Color)> setter, float alpha, float duration);

// World position.
TweenHandle Move(Node& node, const Vector3& to, float duration);
TweenHandle LocalMove(Node& node, const Vector3& to, float duration);
TweenHandle Scale(Node& node, const Vector3& to, float duration);
TweenHandle Scale(Node& node, float uniform, float duration);
// World rotation to Euler angles (degrees); see RotateMode for the ways.
TweenHandle Rotate(Node& node, const Vector3& euler, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Node& node, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
// Local scale springs by `punch` and settles back (see PunchTween).
TweenHandle PunchScale(Node& node, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.f);
// Local rotation shakes by up to `strength` degrees per axis (see ShakeTween).
TweenHandle ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.f, bool fadeOut = true);
// World position along a Catmull-Rom curve from where the node is through
// the waypoints; resolution is the samples per segment that measure it.
PathHandle Path(Node& node, std::vector<Vector3> waypoints, float duration, int resolution = 10);

// An empty sequence on the current world.
SequenceHandle Sequence();

// Kills the tweens aimed at the object, also inside sequences. Returns how many.
int Kill(const Node& target, bool complete = false);
int Kill(const Component& target, bool complete = false);
bool IsTweening(const Node& target);
bool IsTweening(const Component& target);

}  // namespace tanglo::Tweens
