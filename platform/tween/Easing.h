// Easing curves for tweens: map a tween's progress t in [0, 1] to the share
// of the change applied. The standard Penner curves, taken from tweeny so
// their shapes match what artists tune against elsewhere.
#pragma once

namespace tanglo {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InCirc,
    OutCirc,
    InQuint,
    OutQuart,
    OutBounce,
};

class Easing {
public:
    // t is clamped to [0, 1]; the ends are exact (0 gives 0, 1 gives 1) so a
    // finished tween lands on its end value. Back curves overshoot in between.
    static float Evaluate(Ease ease, float t);
};

}  // namespace tanglo
