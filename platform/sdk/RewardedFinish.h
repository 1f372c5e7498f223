// How a simulated full-screen ad ends when nobody is there to close it:
// the player closes it (desktop), it plays to the end and closes itself, or
// it is closed as early as it can be (a rewarded video at once, so it pays
// nothing; an interstitial as soon as its close button appears).
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class RewardedFinish { Manual, Watched, Closed };

// "manual", "watched", "closed".
const char* RewardedFinishName(RewardedFinish f);
std::optional<RewardedFinish> ParseRewardedFinish(std::string_view name);

}  // namespace tanglo
