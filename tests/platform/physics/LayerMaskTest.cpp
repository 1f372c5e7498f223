/*
 * Checks the static layer lookups: name to number, number to name, several names folded into one
 * bit mask, and whether a layer is in a mask. A failed lookup gives a sentinel, -1 for a name and
 * an empty string for a number, while an unknown name in a mask just adds no bit. The cases share
 * no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"

using namespace tanglo;

namespace {

TEST(LayerMask, FixedTableBothWays) {
    const struct {
        int layer;
        const char* name;
    } table[] = {{0, "Default"}, {5, "UI"},        {8, "Wall"},   {9, "Rope"},
                 {10, "Pin"},    {11, "Obstacle"}, {12, "Ground"}};
    for (auto& row : table) {
        EXPECT_EQ(LayerMask::NameToLayer(row.name), row.layer) << row.name;
        EXPECT_EQ(LayerMask::LayerToName(row.layer), row.name) << row.layer;
    }
}

TEST(LayerMask, UnknownNamesAndLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("wall"), -1);  // names are case-sensitive
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    for (int layer : {1, 4, 7, 13, 31, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(layer), "");
}

TEST(LayerMask, GetMaskCombinesNamesAndSkipsUnknown) {
    EXPECT_EQ(LayerMask::GetMask("Wall"), 1 << 8);
    EXPECT_EQ(LayerMask::GetMask("Wall", "Rope", "Obstacle"), (1 << 8) | (1 << 9) | (1 << 11));
    EXPECT_EQ(LayerMask::GetMask("Ground", "NoSuchLayer"), 1 << 12);
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    std::string pin = "Pin";
    EXPECT_EQ(LayerMask::GetMask(pin), 1 << 10);
}

TEST(LayerMask, InMaskBounds) {
    int mask = LayerMask::GetMask("Default", "Rope");
    EXPECT_TRUE(LayerMask::InMask(0, mask));
    EXPECT_TRUE(LayerMask::InMask(9, mask));
    EXPECT_FALSE(LayerMask::InMask(8, mask));
    EXPECT_TRUE(LayerMask::InMask(31, LayerMask::Everything));
    // Even the full mask holds nothing outside 0 to 31; shifting a 32-bit int by -1 or 32 would be
    // undefined.
    EXPECT_FALSE(LayerMask::InMask(-1, LayerMask::Everything));
    EXPECT_FALSE(LayerMask::InMask(32, LayerMask::Everything));
    EXPECT_TRUE(LayerMask(mask).Contains(9));
}

}  // namespace
