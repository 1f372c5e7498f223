// The colour of a rope, hole, socket or wall pin. Pieces match when their
// values are equal; level files name colours by these enumerator names.
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class RopeColor : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Purple = 4,
    Gray = 5,
    Pink = 6,
    Orange = 7
};

inline constexpr int RopeColorCount = 8;

// "Red", "Green", ...; "Gray" for values outside the enumeration.
const char* RopeColorName(RopeColor c);
std::optional<RopeColor> ParseRopeColorName(std::string_view name);

}  // namespace tanglo
