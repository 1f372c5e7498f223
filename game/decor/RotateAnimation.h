// Turns a decoration: steadily about the world up axis, or in burst mode
// popping it in with a fast spin and a bouncing scale-up before it settles
// into an endless slow turn. Nothing in the game refers to it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/tween/SequenceHandle.h"

namespace tanglo {

class RotateAnimation : public Component {
public:
    static constexpr float BurstDuration = 2.f;
    static constexpr float ScaleUpDuration = 1.f;
    static constexpr float BurstTurns = 20.f;  // the spin's angle is Speed times this
    static constexpr float SlowLoopDuration = 5.f;

    float Speed = 0;  // degrees per second in steady mode
    bool Burst = false;
    Ref<Node> affectingObject;  // the node animated; the own node when unset
    float SlowRotatePercent = 50;

    void BurstAnimation();
    // The burst is running (the slow turn once it took over is not).
    bool IsBursting() const { return _seq.IsActive(); }
    float BurstTime() const { return _dur; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Node& Target() const;
    SequenceHandle _seq;
    float _dur = 0;
};

}  // namespace tanglo
