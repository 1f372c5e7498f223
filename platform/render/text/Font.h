// A TrueType font file read with stb_truetype: glyph lookup, metrics and
// kerning in font units, and distance-field rasterising for the atlas.
// The game draws every text with one font that covers Latin and Chinese.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tanglo {

class Font {
public:
    // Reads the font at `index` of a file (.ttf or a .ttc collection); null
    // with the reason in `error` when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, int index,
                                      std::string* error = nullptr);
    // The game's font (the build's font file), loaded once; null, with one
    // logged error, when it cannot be read, and text is then not drawn.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // 0 when the font has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    // Font units to pixels for a font whose ascent-to-descent is `pixels`.
    float ScaleForPixelHeight(float pixels) const;
    // Font units.
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }  // negative
    int lineGap() const { return _lineGap; }
    int Advance(int glyph) const;
    int Kerning(int glyphA, int glyphB) const;

    // A distance-field bitmap of the glyph, top row first: 128 on the
    // outline, rising inside by `128 / padding` per pixel. Empty for a glyph
    // with no outline (a space).
    struct SdfBitmap {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;  // of the top-left, from the pen, y down
        std::vector<unsigned char> pixels;
    };
    SdfBitmap RenderSdf(int glyph, float scale, int padding) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace tanglo
