// A world with one target node for tween tests; frames step exactly 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace tanglo::tweentest {

class TweenFixture : public ::testing::Test {
protected:
    World world;
    Node& node = world.CreateNode("target");

    TweenManager& manager() { return world.Service<TweenManager>(); }
    void Frames(int n) { world.StepFrames(n); }
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void Seconds(double seconds) { world.StepSeconds(seconds); }
    double Now() const { return world.time().time; }
};

}  // namespace tanglo::tweentest
