// Where a touch is in its life this frame, as the device reports it, and
// the names scripts and the sim use for the phases.
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// "Began", "Moved", "Stationary", "Ended", "Canceled".
const char* TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);
// Ended or Canceled: the finger is gone after this frame.
inline bool IsFinalPhase(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace tanglo
