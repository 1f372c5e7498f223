// Lays a label's text out in its rectangle: runs from the markup, glyphs
// from the atlas, words wrapped at the rectangle's width (Chinese between
// any two characters), lines aligned by the label's anchor. Coordinates are
// the rectangle's own units, y up, so the renderer only maps them to pixels.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace tanglo {

class GlyphAtlas;

struct LaidGlyph {
    char32_t codepoint = 0;
    int page = 0;
    Vector2 min{0.f}, max{0.f};  // the quad, lower-left and upper-right
    Vector2 uvMin{0.f}, uvMax{0.f};
    Color color;
    float fontSize = 0;  // units, for the edge's sharpness
    bool bold = false, italic = false;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    int lines = 0;
    // The box the lines take, in the same units.
    Rect bounds;
};

class TextLayout {
public:
    // Lines are this many times the font size apart.
    static constexpr float LineSpacing = 1.15f;

    static TextLayoutResult Layout(GlyphAtlas& atlas, std::string_view utf8, bool rich,
                                   float fontSize, const Rect& rect, TextAnchor alignment,
                                   const Color& color);
    // Whether a line may break before this character without a space.
    static bool BreaksAnywhere(char32_t c);
};

}  // namespace tanglo
