// The procedural pictures the renderer knows by name, and the numbers each
// one reads from an image's shape parameters. UI images and world sprites
// name these instead of shipping art.
//
// Shapes: "rect", "roundedRect" (cornerRadius), "circle" (an ellipse in a
// non-square rectangle), "ring" (thickness), "star" (points, innerRadius as
// a share of the outer), "gem", "hand", "handPressed" (the hand pressing
// down), "video", "retry", "check", "cross",
// "play", "arrow" (points right; turn the node), "gear", "lock", "heart",
// "gift", "pill", "triangle", "vibrate", "speaker", "sparkle", "shine" (soft rays),
// "crown", "coin", "glow" (a soft light). Aliases: "close" = cross,
// "settings" = gear, "confetti" = rect. Every solid shape also reads
// "outline" (a darker rim of that width) and "lip" (a darker ledge of that
// height under the face, the pressed-button look). Lengths are in the
// rectangle's own units (reference units in the UI).
#pragma once

#include <optional>
#include <string>

namespace tanglo {

class ShapeLibrary {
public:
    // Ids the shape program switches on.
    enum Id {
        Rect = 0,
        RoundedRect = 1,
        Circle = 2,
        Ring = 3,
        Star = 4,
        Gem = 5,
        Hand = 6,
        Video = 7,
        Retry = 8,
        Check = 9,
        Cross = 10,
        Play = 11,
        Arrow = 12,
        Gear = 13,
        Lock = 14,
        Heart = 15,
        Gift = 16,
        Pill = 17,
        Triangle = 18,
        Vibrate = 19,
        Sparkle = 20,
        Shine = 21,
        Crown = 22,
        Coin = 23,
        Glow = 24,
        HandPressed = 25,
        // Apart from the run above, so shapes added beside it elsewhere do
        // not take the same number.
        Speaker = 40,
        // Not shapes: how the same program draws textures, glyphs and the
        // board's vignette.
        TextureQuad = -1,
        Glyph = -2,
        Vignette = -3,
    };

    // The id for a shape name; none for a name that is not a shape.
    static std::optional<int> Find(const std::string& name);
    // Whether the hand-drawn icon reads the tint as a light colour with a
    // darker rim by default (the tutorial hand).
    static bool OutlinedByDefault(int id) { return id == Hand || id == HandPressed; }
    // Whether the small program (the shape shader built with SIMPLE_SHAPES)
    // draws this id: boxes, rounded boxes, circles, rings, pills, textures
    // and glyphs. A software rasteriser runs every branch of the full
    // program for every pixel, icons and all; most of the pixels of a
    // screen are these plain panels and words.
    static bool DrawnBySimpleProgram(int id) {
        return id == Rect || id == RoundedRect || id == Circle || id == Ring || id == Pill ||
               id == TextureQuad || id == Glyph;
    }
};

}  // namespace tanglo
