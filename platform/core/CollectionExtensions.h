// Random picks and shuffles over any random-access sequence (vectors,
// std::arrays, C arrays), drawing from the world's seeded generator so a
// seeded run picks the same way every time.
#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace tanglo {

class CollectionExtensions {
public:
    // An element at a uniformly drawn index; for an empty sequence the
    // value-initialised element type (null for pointers and Refs).
    template <std::ranges::random_access_range Range>
    static std::ranges::range_value_t<const Range> PickRandom(const Range& list) {
        int count = static_cast<int>(std::ranges::size(list));
        if (count == 0) return {};
        return std::ranges::begin(list)[Random::Shared().Range(0, count)];
    }

    // For i from 0 while i < count - 1, swaps element i with one at a
    // uniformly drawn index in [i, count).
    template <std::ranges::random_access_range Range>
    static void Shuffle(Range& list) {
        int count = static_cast<int>(std::ranges::size(list));
        for (int i = 0; i < count - 1; ++i) Swap(list, i, Random::Shared().Range(i, count));
    }

    // Throws std::out_of_range for an index outside the sequence.
    template <std::ranges::random_access_range Range>
    static void Swap(Range& list, int i, int j) {
        int count = static_cast<int>(std::ranges::size(list));
        if (i < 0 || i >= count || j < 0 || j >= count)
            throw std::out_of_range("index: " + std::to_string(i < 0 || i >= count ? i : j) +
                                    " is outside a list of " + std::to_string(count));
        auto first = std::ranges::begin(list);
        std::ranges::iter_swap(first + i, first + j);
    }

    // A packed 0xRRGGBBAA colour.
    static Color32 IntColor(uint32_t aCol);
};

}  // namespace tanglo
