// Analytics receives these names as the claimed value, so they are part of
// the reported data and must not change.
#include "game/rewards/RandomGiftTypes.h"

namespace tanglo {

const char* RandomGiftTypesName(RandomGiftTypes type) {
    switch (type) {
        case RandomGiftTypes::SkinCommon:
            return "SkinCommon";
        case RandomGiftTypes::SkinRare:
            return "SkinRare";
        case RandomGiftTypes::SkinLegendary:
            return "SkinLegendary";
        case RandomGiftTypes::Gem500:
            return "Gem500";
        case RandomGiftTypes::Gem1000:
            return "Gem1000";
    }
    return "";
}

}  // namespace tanglo
