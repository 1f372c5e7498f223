/*
 * Turns a finish mode into its settings word and back, with the spelling held in one switch.
 */
#include "platform/sdk/RewardedFinish.h"

namespace tanglo {

const char* RewardedFinishName(RewardedFinish f) {
    switch (f) {
        case RewardedFinish::Manual:
            return "manual";
        case RewardedFinish::Watched:
            return "watched";
        case RewardedFinish::Closed:
            return "closed";
    }
    return "unknown";
}

// Compares exact words, so "Manual" gives nullopt. A new mode must be added to this list as well
// as to the switch.
std::optional<RewardedFinish> ParseRewardedFinish(std::string_view name) {
    for (auto f : {RewardedFinish::Manual, RewardedFinish::Watched, RewardedFinish::Closed})
        if (name == RewardedFinishName(f)) return f;
    return std::nullopt;
}

}  // namespace tanglo
