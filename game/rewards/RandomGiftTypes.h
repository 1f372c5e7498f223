// The prizes a drawn gift can be; their names are what analytics is told.
#pragma once

namespace tanglo {

enum class RandomGiftTypes : int {
    SkinCommon = 0,
    SkinRare = 1,
    SkinLegendary = 2,
    Gem500 = 3,
    Gem1000 = 4
};

// "SkinCommon", ..., "Gem1000"; "" for a value outside the list.
const char* RandomGiftTypesName(RandomGiftTypes type);

}  // namespace tanglo
