/*
 * Adds a fading sine, scaled by the punch, to the value read in Startup. Apply works from that
 * start each time, so errors do not build up.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tanglo {

// Vibrato 10 over 0.5 seconds gives 5 half swings.
PunchTween::PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration,
                       int vibrato, float elasticity, Ease ease)
    : Tween(duration, ease),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _halfSwings(std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * duration)))),
      _elasticity(std::clamp(elasticity, 0.f, 1.f)) {}

float PunchTween::Swing(float e, int halfSwings, float elasticity) {
    // Returns exactly 0 at the ends, where the sine may leave a rounding error.
    if (e <= 0.f || e >= 1.f) return 0.f;
    const float n = static_cast<float>(std::max(1, halfSwings));
    const float s = std::sin(std::numbers::pi_v<float> * n * e);
    // Full strength up to the first peak, then a linear fade to nothing at the end.
    const float firstPeak = 0.5f / n;
    // With 5 half swings the first peak is at 0.1; at 0.3 the sine is -1 and the fade 0.78, so
    // elasticity 0.5 gives about -0.39.
    const float fade = e <= firstPeak ? 1.f : (1.f - e) / (1.f - firstPeak);
    return (s < 0 ? s * elasticity : s) * fade;
}

void PunchTween::Startup() {
    _start = _getter ? _getter() : Vector3(0.f);
}

void PunchTween::Apply(int, float p) {
    if (_setter) _setter(_start + _punch * Swing(Eased(p), _halfSwings, _elasticity));
}

void PunchTween::ReleaseExtra() {
    _getter = nullptr;
    _setter = nullptr;
}

}  // namespace tanglo
