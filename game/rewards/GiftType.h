// What the current gift is: the promised skin, or a gift drawn when it is
// claimed.
#pragma once

namespace tanglo {

enum class GiftType : int { Skin = 0, Random = 1 };

}  // namespace tanglo
