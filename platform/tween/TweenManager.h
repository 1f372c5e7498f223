// The world's tween runner: plays every live tween once per frame in the
// tween phase, on scaled or unscaled frame time, and kills tweens by target.
// Get it with world.Service<TweenManager>(); the Tweens factories do.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"

namespace tanglo {

class TweenManager : public WorldService {
public:
    explicit TweenManager(World& world) : _world(world) {}
    ~TweenManager() override;

    // Ease given to new tweens (not sequences, which default to linear).
    Ease defaultEase = Ease::OutQuad;

    // Starts playing a new tween. Its clock starts now: one added during a
    // frame first moves in the next frame (it shows its start value in this
    // frame's tween phase); one added between frames moves by the next frame.
    void Add(const std::shared_ptr<Tween>& t);

    // Kills every tween aimed at `target`, also those inside sequences, with
    // or without completing them. Returns how many. Tweens that completion
    // callbacks start meanwhile are left running.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Top-level tweens and sequences still alive.
    size_t ActiveCount() const;
    // Playing tweens still waiting out their start delay: they will change
    // something at a time only they know.
    size_t WaitingCount() const;

    void OnTweens() override;

private:
    void Sweep();

    World& _world;
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace tanglo
