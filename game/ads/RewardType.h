// What a rewarded video pays for.
#pragma once

namespace tanglo {

enum class RewardType : int { Unknown = 0, Skip = 1, RewardGift = 2, RewardSkin = 3, Gem = 4 };

}  // namespace tanglo
