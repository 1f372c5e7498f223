// The fixed display palette per rope colour and two packed-colour
// conversions, for code that needs a colour without a theme.
#pragma once

#include <cstdint>

#include "game/rope/RopeColor.h"
#include "platform/core/Math.h"

namespace tanglo {

struct RopeColorExtension {
    // Palette colour; Gray for values outside the enumeration.
    static Color ToColor(RopeColor c);
    // The colour's integer value read as 0xRRGGBB, alpha 255.
    static Color32 ParseColor(RopeColor c);
    // 0xRRGGBBAA.
    static Color32 ParseColor(uint32_t packed);
};

}  // namespace tanglo
