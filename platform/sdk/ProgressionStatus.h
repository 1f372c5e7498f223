// Where a player stands in a level, as progression events report it.
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// "start", "complete", "fail".
const char* ProgressionStatusName(ProgressionStatus status);
std::optional<ProgressionStatus> ParseProgressionStatus(std::string_view name);

}  // namespace tanglo
