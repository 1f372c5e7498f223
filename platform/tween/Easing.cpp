/*
 * Turns linear progress into eased progress by picking the tweeny curve for the given Ease and
 * running it from 0 to 1, so the result is directly the share of change. At half way, for example,
 * InQuad gives 0.25 and OutQuad 0.75.
 */
#include "platform/tween/Easing.h"

// tweeny's easing header uses fixed-width types without including them.
#include <tweeny/easing.h>
#include <cstdint>

namespace tanglo {

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    // The curves see only values strictly between 0 and 1, so rounding in them cannot shift the
    // ends.
    if (t >= 1.f) return 1.f;
    using namespace tweeny;
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return easing::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return easing::backOut.run(t, 0.f, 1.f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.f, 1.f);
        case Ease::OutCirc:
            return easing::circularOut.run(t, 0.f, 1.f);
        case Ease::InQuint:
            return easing::quinticIn.run(t, 0.f, 1.f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value that matches no case, which then moves linearly.
    return t;
}

}  // namespace tanglo
