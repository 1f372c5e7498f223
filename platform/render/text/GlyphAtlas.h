// The distance-field glyph atlas: every character the game shows is
// rasterised once, at one base size, into single-channel pages that the
// renderer samples at any size. Characters are added as texts first use
// them, so Chinese costs only the glyphs actually shown.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/render/text/Font.h"

namespace tanglo {

struct GlyphInfo {
    int page = -1;                   // -1: nothing to draw (a space)
    Vector2 uvMin{0.f}, uvMax{0.f};  // in the page, lower-left and upper-right
    Vector2 offset{0.f};             // quad's lower-left from the pen, base pixels, y up
    Vector2 size{0.f};               // quad size, base pixels
    float advance = 0;               // base pixels
    int glyph = 0;                   // the font's glyph index
};

class GlyphAtlas {
public:
    // Glyphs are rasterised with this line height (ascent to descent)...
    static constexpr float BasePixels = 64.f;
    // ...and this many pixels of distance field around the outline.
    static constexpr int Padding = 8;
    static constexpr int PageSize = 1024;

    explicit GlyphAtlas(std::shared_ptr<Font> font);

    // The glyph for the code point, rasterised on first use. Code points
    // the font lacks show its replacement mark, or '?'.
    const GlyphInfo& Get(char32_t codepoint);
    // Extra advance between two glyphs, base pixels.
    float Kerning(const GlyphInfo& a, const GlyphInfo& b) const;

    // Base pixels: the line from the top of the tallest glyph to the
    // bottom of the deepest, and the gap the font asks between lines.
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }  // negative
    float lineGap() const { return _lineGap; }

    const std::vector<std::shared_ptr<Texture>>& pages() const { return _pages; }
    const Font& font() const { return *_font; }

    // The atlas for the game's default font; null when it has none.
    static GlyphAtlas* Default();

private:
    GlyphInfo Rasterise(char32_t codepoint);
    bool Place(int w, int h, int& page, int& x, int& y);

    std::shared_ptr<Font> _font;
    float _scale, _ascent, _descent, _lineGap;
    std::unordered_map<char32_t, GlyphInfo> _glyphs;
    std::vector<std::shared_ptr<Texture>> _pages;
    // Shelf packing on the newest page.
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

}  // namespace tanglo
