// A punch: the value springs towards start + punch and swings back and
// forth around its start with shrinking swings, ending where it began.
// Written here because tweeny has no punch; one damped sine does it.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tanglo {

class PunchTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // vibrato: swings per second (at least one swing); elasticity in [0, 1]:
    // how far the back swings reach past the start, 0 never passing it.
    PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
               float elasticity, Ease ease);

    // Share of the punch at eased progress e, for n half swings.
    static float Swing(float e, int halfSwings, float elasticity);
    int halfSwings() const { return _halfSwings; }

protected:
    void Startup() override;
    void Apply(int loopIndex, float p) override;
    void ReleaseExtra() override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _punch;
    int _halfSwings;
    float _elasticity;
    Vector3 _start{0.f};
};

}  // namespace tanglo
