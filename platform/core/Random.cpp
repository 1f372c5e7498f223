#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace tanglo {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(_gen);
}

Random& Random::Shared() {
    // Only for code running with no world; each thread has its own.
    thread_local Random fallback;
    World* w = World::Current();
    return w ? w->random() : fallback;
}

}  // namespace tanglo
