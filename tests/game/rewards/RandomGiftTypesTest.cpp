/*
 * Fixes the text given for three gift types and checks that a value outside them gives an empty
 * string, not a null pointer.
 */
#include <gtest/gtest.h>

#include "game/rewards/RandomGiftTypes.h"

namespace tanglo {
namespace {

TEST(RandomGiftTypesTest, NamesAreTheReportedOnes) {
    EXPECT_STREQ(RandomGiftTypesName(RandomGiftTypes::Gem500), "Gem500");
    EXPECT_STREQ(RandomGiftTypesName(RandomGiftTypes::Gem1000), "Gem1000");
    EXPECT_STREQ(RandomGiftTypesName(RandomGiftTypes::SkinLegendary), "SkinLegendary");
    EXPECT_STREQ(RandomGiftTypesName(static_cast<RandomGiftTypes>(9)), "");
}

}  // namespace
}  // namespace tanglo
