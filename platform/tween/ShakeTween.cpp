/*
 * Draws a set of alternating peak offsets when the shake starts, then walks through them in
 * straight lines from rest to rest. Startup must run before Apply, which indexes the peaks it
 * fills.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace tanglo {

ShakeTween::ShakeTween(Capture capture, Applier apply, const Vector3& strength, float duration,
                       int vibrato, float randomness, bool fadeOut, Ease ease)
    : Tween(duration, ease),
      _capture(std::move(capture)),
      _apply(std::move(apply)),
      _strength(strength),
      _swings(std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)))),
      _randomness(std::clamp(randomness, 0.f, 180.f)),
      _fadeOut(fadeOut) {}

void ShakeTween::Startup() {
    if (_capture) _capture();
    Random& rng = Random::Shared();
    float sign = rng.Value() < 0.5f ? 1.f : -1.f;
    _peaks.clear();
    _peaks.reserve(_swings);
    for (int i = 0; i < _swings; ++i) {
        // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        float fade = _fadeOut ? static_cast<float>(_swings - i) / _swings : 1.f;
        Vector3 peak;
        for (int axis = 0; axis < 3; ++axis) {
            float stray = glm::radians(rng.Range(-_randomness, _randomness));
            peak[axis] = _strength[axis] * sign * std::cos(stray) * fade;
        }
        _peaks.push_back(peak);
        sign = -sign;
    }
}

void ShakeTween::Apply(int, float p) {
    if (!_apply) return;
    // Rest, the peaks at equal spacing, rest again; straight lines between.
    const float e = std::clamp(Eased(p), 0.f, 1.f);
    const int points = _swings + 2;
    const float x = e * (points - 1);
    // At e = 1 this stays on the last segment, so i + 1 is still a valid point.
    const int i = std::min(static_cast<int>(x), points - 2);
    const float f = x - i;
    auto at = [&](int k) { return (k == 0 || k == points - 1) ? Vector3(0.f) : _peaks[k - 1]; };
    _apply(at(i) + (at(i + 1) - at(i)) * f);
}

void ShakeTween::ReleaseExtra() {
    _capture = nullptr;
    _apply = nullptr;
}

}  // namespace tanglo
