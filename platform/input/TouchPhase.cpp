/*
 * Maps touch phases to names and back through one table, whose order must match the enum values
 * because indexes are cast directly.
 */
#include "platform/input/TouchPhase.h"

namespace tanglo {

namespace {
constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
constexpr int kCount = sizeof kNames / sizeof kNames[0];
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    int v = static_cast<int>(phase);
    // A value outside the table, such as 7, reads as Canceled.
    return v >= 0 && v < kCount ? kNames[v] : "Canceled";
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<TouchPhase>(i);
    return std::nullopt;
}

}  // namespace tanglo
