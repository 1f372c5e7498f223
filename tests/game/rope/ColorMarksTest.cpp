// Two colours that share a symbol or a band pattern cannot be told apart
// in grey; a pattern equal to another shifted along the rope, or read from
// the knob end, looks the same on the board.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "game/rope/ColorMarks.h"

using namespace tanglo;

namespace {

constexpr int kCells = ColorMarks::BandCells;

uint32_t Rotated(uint32_t bands, int by) {
    uint32_t mask = (1u << kCells) - 1;
    return ((bands << by) | (bands >> (kCells - by))) & mask;
}

uint32_t Reversed(uint32_t bands) {
    uint32_t out = 0;
    for (int k = 0; k < kCells; ++k)
        if (bands & (1u << k)) out |= 1u << (kCells - 1 - k);
    return out;
}

// Every way the same pattern can lie along a rope.
std::set<uint32_t> Looks(uint32_t bands) {
    std::set<uint32_t> out;
    for (int by = 0; by < kCells; ++by) {
        out.insert(Rotated(bands, by));
        out.insert(Rotated(Reversed(bands), by));
    }
    return out;
}

TEST(ColorMarksTest, EveryPairOfColoursDiffersInSymbolAndPattern) {
    for (int a = 0; a < RopeColorCount; ++a) {
        const ColorMark& ma = ColorMarks::For(static_cast<RopeColor>(a));
        EXPECT_NE(ma.bands, 0u) << RopeColorName(static_cast<RopeColor>(a));
        EXPECT_EQ(ma.bands >> kCells, 0u) << "cells past the period";
        for (int b = a + 1; b < RopeColorCount; ++b) {
            const ColorMark& mb = ColorMarks::For(static_cast<RopeColor>(b));
            SCOPED_TRACE(std::string(RopeColorName(static_cast<RopeColor>(a))) + " and " +
                         RopeColorName(static_cast<RopeColor>(b)));
            EXPECT_NE(ma.symbol, mb.symbol);
            EXPECT_EQ(Looks(ma.bands).count(mb.bands), 0u) << "the same bands, shifted or turned";
            // Several symbols share a sprite; what is drawn must still differ.
            ColorSymbolSprite sa = ColorMarks::Sprite(ma.symbol),
                              sb = ColorMarks::Sprite(mb.symbol);
            EXPECT_NE(std::make_tuple(std::string(sa.sprite), sa.scale.x, sa.scale.y, sa.degrees),
                      std::make_tuple(std::string(sb.sprite), sb.scale.x, sb.scale.y, sb.degrees));
        }
    }
}

TEST(ColorMarksTest, SymbolsAreTheOnesPlayersAreToldOf) {
    const char* expected[RopeColorCount] = {"circle", "triangle", "square", "diamond",
                                            "star",   "cross",    "ring",   "bar"};
    for (int c = 0; c < RopeColorCount; ++c)
        EXPECT_STREQ(ColorMarks::SymbolName(ColorMarks::For(static_cast<RopeColor>(c)).symbol),
                     expected[c]);
    // A value outside the enumeration reads as Gray, as its name does.
    EXPECT_EQ(ColorMarks::For(static_cast<RopeColor>(42)).symbol,
              ColorMarks::For(RopeColor::Gray).symbol);
}

TEST(ColorMarksTest, InkStandsOutOnLightAndDarkPieces) {
    const struct {
        Color piece;
        bool darkInk;
    } cases[] = {
        {{1.f, 0.84f, 0.04f, 1}, true},     // yellow
        {{0.9f, 0.9f, 0.9f, 1}, true},      // a pale highlight
        {{0.12f, 0.56f, 1.f, 1}, false},    // blue
        {{1.f, 0.17f, 0.24f, 1}, false},    // red
        {{0.13f, 0.12f, 0.17f, 1}, false},  // a hole's mouth
    };
    for (const auto& c : cases) {
        Color ink = ColorMarks::InkOn(c.piece);
        EXPECT_EQ(ink.r < 0.5f, c.darkInk) << c.piece.r << "," << c.piece.g << "," << c.piece.b;
    }
}

}  // namespace
