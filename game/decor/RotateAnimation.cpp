// The slow turn's tween is killed with every other tween on the target when
// the component is disabled; a burst that has handed over is already gone.
#include "game/decor/RotateAnimation.h"

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tanglo {

Node& RotateAnimation::Target() const {
    Node* t = affectingObject.Get();
    return t ? *t : node();
}

void RotateAnimation::OnEnable() {
    if (Burst) BurstAnimation();
}

void RotateAnimation::Update() {
    if (!node().activeInHierarchy() || Burst) return;
    Node& target = Target();
    const Vector3 pivot = node().position();
    const Quaternion turn = AngleAxis(Speed * Time::deltaTime(), {0, 1, 0});
    target.SetPosition(pivot + turn * (target.position() - pivot));
    target.SetRotation(turn * target.rotation());
}

void RotateAnimation::BurstAnimation() {
    Node& target = Target();
    if (_seq) _seq.Kill();
    Tweens::Kill(target);
    target.SetLocalScale({0, 0, 0});
    _dur = 0;
    // In the target's own world: a process may run several games at once.
    auto sequence = std::make_shared<Sequence>();
    target.world().Service<TweenManager>().Add(sequence);
    _seq = SequenceHandle(sequence);
    _seq.Append(
        Tweens::Rotate(target, {0, Speed * BurstTurns, 0}, BurstDuration, RotateMode::FastBeyond360)
            .SetEase(Ease::OutQuart));
    _seq.Join(Tweens::Scale(target, Vector3(1, 1, 1), ScaleUpDuration).SetEase(Ease::OutBounce));
    Ref<Node> aim(&target);
    _seq.OnUpdate([this, aim] {
        _dur += Time::deltaTime();
        if (_dur / BurstDuration * 100.f < SlowRotatePercent || !aim) return;
        _seq.Kill();
        Tweens::LocalRotate(*aim, {0, Speed, 0}, SlowLoopDuration, RotateMode::Fast)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    });
    _seq.Play();
}

void RotateAnimation::OnDisable() {
    if (_seq && _seq.IsPlaying()) _seq.Kill();
    Tweens::Kill(Target());
}

}  // namespace tanglo
