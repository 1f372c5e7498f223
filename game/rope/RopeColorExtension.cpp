// The palette is fixed so that tools and debug views can colour a piece
// without a theme; the board itself takes its colours from the theme.
#include "game/rope/RopeColorExtension.h"

namespace tanglo {

namespace {

constexpr uint32_t kPalette[RopeColorCount] = {
    0xFF0727,  // Red
    0x7ED76E,  // Green
    0x7FD9FB,  // Blue
    0xF8D44B,  // Yellow
    0x9653EE,  // Purple
    0x5B6574,  // Gray
    0xE98AC0,  // Pink
    0xFF892E,  // Orange
};

}  // namespace

Color RopeColorExtension::ToColor(RopeColor c) {
    int v = static_cast<int>(c);
    uint32_t rgb =
        v >= 0 && v < RopeColorCount ? kPalette[v] : kPalette[static_cast<int>(RopeColor::Gray)];
    return ParseColor((rgb << 8) | 0xFFu).ToColor();
}

Color32 RopeColorExtension::ParseColor(RopeColor c) {
    auto v = static_cast<uint32_t>(static_cast<int>(c));
    return {static_cast<unsigned char>((v >> 16) & 0xFF),
            static_cast<unsigned char>((v >> 8) & 0xFF), static_cast<unsigned char>(v & 0xFF), 255};
}

Color32 RopeColorExtension::ParseColor(uint32_t packed) {
    return {static_cast<unsigned char>((packed >> 24) & 0xFF),
            static_cast<unsigned char>((packed >> 16) & 0xFF),
            static_cast<unsigned char>((packed >> 8) & 0xFF),
            static_cast<unsigned char>(packed & 0xFF)};
}

}  // namespace tanglo
