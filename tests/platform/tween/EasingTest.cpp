/*
 * Checks the easing curves as plain functions of progress, with no tween or world involved. One
 * table holds hand-worked points inside the curves and is compared within a small tolerance; a
 * second test checks the two ends exactly, along with progress outside 0 to 1. Both list the
 * curves by hand, so a new one is covered only once it is added to each.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

namespace tanglo {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;  // worked out by hand from the curve's formula
};

// s = 1.70158 for the back curves.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InQuad, 0.3f, 0.09f},   // t^2
    {Ease::OutQuad, 0.3f, 0.51f},  // 1 - (1 - t)^2
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},  // 2 t^2
    {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.75f, 0.875f},   // 1 - 2 (1 - t)^2
    {Ease::InBack, 0.5f, -0.0876975f},  // t^2 ((s + 1) t - s)
    {Ease::InBack, 0.9f, 0.5911720f},
    {Ease::OutBack, 0.5f, 1.0876975f},  // 1 + u^2 ((s + 1) u + s), u = t - 1
    {Ease::OutBack, 0.2f, 0.7058022f},
    {Ease::InCirc, 0.5f, 0.1339746f},   // 1 - sqrt(1 - t^2)
    {Ease::OutCirc, 0.5f, 0.8660254f},  // sqrt(1 - (t - 1)^2)
    {Ease::OutCirc, 0.1f, 0.4358899f},
    {Ease::InQuint, 0.5f, 0.03125f},  // t^5
    {Ease::OutQuart, 0.5f, 0.9375f},  // 1 - (1 - t)^4
    {Ease::OutQuart, 0.2f, 0.5904f},
    {Ease::OutBounce, 0.2f, 0.3025f},       // 7.5625 t^2
    {Ease::OutBounce, 0.5f, 0.765625f},     // 7.5625 (t - 1.5/2.75)^2 + 0.75
    {Ease::OutBounce, 0.8f, 0.94f},         // 7.5625 (t - 2.25/2.75)^2 + 0.9375
    {Ease::OutBounce, 0.95f, 0.98453125f},  // 7.5625 (t - 2.625/2.75)^2 + 0.984375
};

TEST(Easing, MatchesTheCurveFormulas) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at t=" << c.t;
}

// The ends are compared exactly because a formula may miss them by rounding: OutBounce at 1 is
// 7.5625 * (0.125 / 2.75)^2 + 0.984375, which is 1 only on paper.
TEST(Easing, EndsAreExactAndOutOfRangeIsClamped) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,  Ease::InOutQuad,
                        Ease::InBack,  Ease::OutBack,  Ease::InCirc,   Ease::OutCirc,
                        Ease::InQuint, Ease::OutQuart, Ease::OutBounce};
    for (Ease e : all) {
        EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
        // Without clamping, InQuad would give 0.25 here and 2.25 at 1.5.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.f) << static_cast<int>(e);
    }
}

}  // namespace
}  // namespace tanglo
