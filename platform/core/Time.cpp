/*
 * Looks up the current world's TimeState on each call and narrows its doubles to float, so the
 * world's own sums stay finer than what callers read.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace tanglo {

namespace {
const TimeState& T() {
    // With no current world, readers get these untouched defaults, such as zero clocks and a scale
    // of 1.
    static TimeState none;
    World* w = World::Current();
    return w ? w->time() : none;
}
}  // namespace

float Time::time() { return static_cast<float>(T().time); }
float Time::deltaTime() { return static_cast<float>(T().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float s) {
    // A negative scale becomes 0, which stops scaled time.
    if (World* w = World::Current()) w->time().timeScale = s < 0 ? 0 : s;
}
long Time::frameCount() { return T().frameCount; }

}  // namespace tanglo
