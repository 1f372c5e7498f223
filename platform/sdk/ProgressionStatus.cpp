/*
 * Turns a progression status into its word and back, with one switch holding the spelling for both
 * directions.
 */
#include "platform/sdk/ProgressionStatus.h"

namespace tanglo {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the three enumerators.
    return "unknown";
}

// The match is exact: "Start" or "unknown" gives nullopt.
std::optional<ProgressionStatus> ParseProgressionStatus(std::string_view name) {
    for (auto s : {ProgressionStatus::Start, ProgressionStatus::Complete, ProgressionStatus::Fail})
        if (name == ProgressionStatusName(s)) return s;
    return std::nullopt;
}

}  // namespace tanglo
