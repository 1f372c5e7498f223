// What tells the rope colours apart without colour: a symbol on every hole,
// knob, socket and pin of a colour, and a band pattern along its rope. No
// two colours share either, however a pattern is shifted or turned round.
#pragma once

#include <cstdint>

#include "game/rope/RopeColor.h"
#include "platform/core/Math.h"

namespace tanglo {

enum class ColorSymbolShape : int { Circle, Triangle, Square, Diamond, Star, Cross, Ring, Bar };

struct ColorMark {
    ColorSymbolShape symbol;
    // One period of the rope's bands, cell 0 in bit 0.
    uint32_t bands;
};

// How a symbol is drawn with the board's sprites: the sprite's name, its
// size within the symbol's square, its turn in degrees and the sprite's
// shape parameter (0: the shape's default).
struct ColorSymbolSprite {
    const char* sprite;
    Vector2 scale;
    float degrees;
    float param = 0;
};

class ColorMarks {
public:
    static constexpr int BandCells = 12;
    // World units of one band period: a cell is half a rope's width.
    static constexpr float BandPeriod = 1.2f;

    // Colours outside the enumeration read as Gray, as their names do.
    static const ColorMark& For(RopeColor c);
    static ColorSymbolSprite Sprite(ColorSymbolShape s);
    static const char* SymbolName(ColorSymbolShape s);
    // Ink that stands out on a piece of colour `on`: near-black on light
    // colours, white on dark ones.
    static Color InkOn(const Color& on);
};

}  // namespace tanglo
