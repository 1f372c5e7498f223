// The band masks are read along the rope from the hole: a 1 is a band
// half a rope's width long. They differ in how many bands a period holds
// and how they group, so a stretch of rope a few periods long tells its
// colour from either end.
#include "game/rope/ColorMarks.h"

namespace tanglo {

namespace {

constexpr ColorMark kMarks[RopeColorCount] = {
    {ColorSymbolShape::Circle, 0b000001000001},    // Red: single bands, evenly spaced
    {ColorSymbolShape::Triangle, 0b000111000111},  // Green: wide bands
    {ColorSymbolShape::Square, 0b000000000101},    // Blue: pairs
    {ColorSymbolShape::Diamond, 0b000000010101},   // Yellow: triples
    {ColorSymbolShape::Star, 0b000000001111},      // Purple: one long band
    {ColorSymbolShape::Cross, 0b000000101111},     // Gray: long and short
    {ColorSymbolShape::Ring, 0b010101010101},      // Pink: fine stripes all along
    {ColorSymbolShape::Bar, 0b000001110111},       // Orange: two long bands close together
};

}  // namespace

const ColorMark& ColorMarks::For(RopeColor c) {
    int v = static_cast<int>(c);
    return kMarks[v >= 0 && v < RopeColorCount ? v : static_cast<int>(RopeColor::Gray)];
}

ColorSymbolSprite ColorMarks::Sprite(ColorSymbolShape s) {
    switch (s) {
        case ColorSymbolShape::Circle:
            return {"circle", {0.86f, 0.86f}, 0.f};
        case ColorSymbolShape::Triangle:
            return {"triangle", {0.92f, 0.84f}, 0.f};
        case ColorSymbolShape::Square:
            return {"rect", {0.74f, 0.74f}, 0.f};
        case ColorSymbolShape::Diamond:
            return {"rect", {0.68f, 0.68f}, 45.f};
        case ColorSymbolShape::Star:
            return {"star", {1.f, 1.f}, 0.f};
        case ColorSymbolShape::Cross:
            return {"cross", {1.f, 1.f}, 0.f};
        case ColorSymbolShape::Ring:
            // Thick enough to read as a ring beside the socket's faint ones.
            return {"ring", {0.9f, 0.9f}, 0.f, 17.f};
        case ColorSymbolShape::Bar:
            return {"rect", {0.96f, 0.34f}, 0.f};
    }
    return {"circle", {0.86f, 0.86f}, 0.f};
}

const char* ColorMarks::SymbolName(ColorSymbolShape s) {
    switch (s) {
        case ColorSymbolShape::Circle:
            return "circle";
        case ColorSymbolShape::Triangle:
            return "triangle";
        case ColorSymbolShape::Square:
            return "square";
        case ColorSymbolShape::Diamond:
            return "diamond";
        case ColorSymbolShape::Star:
            return "star";
        case ColorSymbolShape::Cross:
            return "cross";
        case ColorSymbolShape::Ring:
            return "ring";
        case ColorSymbolShape::Bar:
            return "bar";
    }
    return "circle";
}

Color ColorMarks::InkOn(const Color& on) {
    float lum = 0.299f * on.r + 0.587f * on.g + 0.114f * on.b;
    return lum > 0.5f ? Color(0.1f, 0.1f, 0.14f, 0.92f) : Color(1.f, 1.f, 1.f, 0.96f);
}

}  // namespace tanglo
