// The world's one seeded random generator; every random draw in the game
// goes through it so a seeded run is reproducible.
#pragma once

#include <cstdint>
#include <random>

namespace tanglo {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value() { return Range(0.f, 1.f); }
    std::mt19937_64& Engine() { return _gen; }

    // The current world's generator.
    static Random& Shared();

private:
    std::mt19937_64 _gen;
};

}  // namespace tanglo
