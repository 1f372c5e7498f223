/*
 * Checks how a rope colour becomes a drawing colour: the palette lookup, and the conversions that
 * unpack colour bytes from a number.
 */
#include <gtest/gtest.h>

#include "game/rope/RopeColorExtension.h"

using namespace tanglo;

namespace {

TEST(RopeColorExtension, PaletteWithGrayOutsideTheEnumeration) {
    struct Row {
        int value;
        unsigned char r, g, b;
    };
    // The rows for 8 and -1 must give the same grey as row 5.
    for (Row row :
         {Row{0, 255, 7, 39}, Row{1, 126, 215, 110}, Row{2, 127, 217, 251}, Row{3, 248, 212, 75},
          Row{4, 150, 83, 238}, Row{5, 91, 101, 116}, Row{6, 233, 138, 192}, Row{7, 255, 137, 46},
          Row{8, 91, 101, 116}, Row{-1, 91, 101, 116}}) {
        SCOPED_TRACE(row.value);
        Color c = RopeColorExtension::ToColor(static_cast<RopeColor>(row.value));
        EXPECT_FLOAT_EQ(c.r, row.r / 255.f);
        EXPECT_FLOAT_EQ(c.g, row.g / 255.f);
        EXPECT_FLOAT_EQ(c.b, row.b / 255.f);
        EXPECT_EQ(c.a, 1.f);
    }
}

TEST(RopeColorExtension, PackedConversions) {
    EXPECT_EQ(RopeColorExtension::ParseColor(RopeColor::Orange), (Color32{0, 0, 7, 255}));
    EXPECT_EQ(RopeColorExtension::ParseColor(static_cast<RopeColor>(0x123456)),
              (Color32{0x12, 0x34, 0x56, 255}));
    // The plain number keeps its alpha in the lowest byte, 0x80 here, while the enum form above
    // sets alpha to 255.
    EXPECT_EQ(RopeColorExtension::ParseColor(0xFFC55F80u), (Color32{255, 197, 95, 128}));
}

}  // namespace
