/*
 * Maps rope colours to names and back through one table indexed by enumerator value, so its order
 * must follow the enum; parsing is case-sensitive and answers nullopt for unknown names.
 */
#include "game/rope/RopeColor.h"

namespace tanglo {

namespace {
constexpr const char* kNames[RopeColorCount] = {"Red",    "Green", "Blue", "Yellow",
                                                "Purple", "Gray",  "Pink", "Orange"};
}

const char* RopeColorName(RopeColor c) {
    int v = static_cast<int>(c);
    return v >= 0 && v < RopeColorCount ? kNames[v] : "Gray";
}

std::optional<RopeColor> ParseRopeColorName(std::string_view name) {
    for (int i = 0; i < RopeColorCount; ++i)
        if (name == kNames[i]) return static_cast<RopeColor>(i);
    return std::nullopt;
}

}  // namespace tanglo
