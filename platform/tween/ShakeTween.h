// A shake: a run of swings of random size in alternating directions,
// optionally fading out, that ends back at zero. It produces an offset and
// hands it to an applier (a node's rotation, say). Draws from the world's
// seeded generator, so a seeded run shakes the same way every time.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tanglo {

class ShakeTween : public Tween {
public:
    // Called once when the shake begins (read the base value there).
    using Capture = std::function<void()>;
    using Applier = std::function<void(const Vector3& offset)>;

    // strength: the largest offset per axis; vibrato: swings per second
    // (at least two); randomness in degrees, 0..180: each swing's direction
    // strays by up to this much, which scales its size by the cosine;
    // fadeOut: swings shrink linearly to nothing.
    ShakeTween(Capture capture, Applier apply, const Vector3& strength, float duration, int vibrato,
               float randomness, bool fadeOut, Ease ease);

    // The offsets at the swing peaks, drawn when the shake begins.
    const std::vector<Vector3>& peaks() const { return _peaks; }

protected:
    void Startup() override;
    void Apply(int loopIndex, float p) override;
    void ReleaseExtra() override;

private:
    Capture _capture;
    Applier _apply;
    Vector3 _strength;
    int _swings;
    float _randomness;
    bool _fadeOut;
    std::vector<Vector3> _peaks;
};

}  // namespace tanglo
