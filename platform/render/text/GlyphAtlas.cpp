// Shelf packing is enough: glyphs at one base size have nearly equal
// heights, and the few pages a game needs are never repacked.
#include "platform/render/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

// The font must not be null: it is dereferenced here and again for each new glyph. All metrics are
// scaled by the one factor that fits the font to BasePixels, so they share a unit with advances
// and kerning.
GlyphAtlas::GlyphAtlas(std::shared_ptr<Font> font) : _font(std::move(font)) {
    _scale = _font->ScaleForPixelHeight(BasePixels);
    _ascent = static_cast<float>(_font->ascent()) * _scale;
    _descent = static_cast<float>(_font->descent()) * _scale;
    _lineGap = static_cast<float>(_font->lineGap()) * _scale;
}

GlyphAtlas* GlyphAtlas::Default() {
    // Glyphs are rasterised on demand, so the atlas changes as text is laid
    // out: one per thread keeps games on other threads out of it.
    thread_local std::unique_ptr<GlyphAtlas> atlas = [] {
        // This runs once per thread, so a null result is kept as well: a default font that appears
        // later is not picked up by this thread.
        auto font = Font::Default();
        return font ? std::make_unique<GlyphAtlas>(font) : nullptr;
    }();
    return atlas.get();
}

const GlyphInfo& GlyphAtlas::Get(char32_t cp) {
    auto it = _glyphs.find(cp);
    if (it != _glyphs.end()) return it->second;
    // References into an unordered_map survive rehashing, and text layout holds pointers to
    // earlier glyphs while it asks for more. Entries must therefore never be erased or moved while
    // a layout runs.
    return _glyphs.emplace(cp, Rasterise(cp)).first->second;
}

float GlyphAtlas::Kerning(const GlyphInfo& a, const GlyphInfo& b) const {
    if (!a.glyph || !b.glyph) return 0;
    return static_cast<float>(_font->Kerning(a.glyph, b.glyph)) * _scale;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // A refused bitmap leaves page at -1 in Rasterise, so the character keeps its advance but
    // draws nothing.
    if (w > PageSize || h > PageSize) return false;
    if (_pages.empty() || _shelfX + w > PageSize) {
        if (!_pages.empty()) {
            // The extra pixel separates shelves as it does neighbours: after a shelf at 0 with
            // height 80, the next starts at 81.
            _shelfY += _shelfHeight + 1;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (_pages.empty() || _shelfY + h > PageSize) {
            auto t = std::make_shared<Texture>("glyphs" + std::to_string(_pages.size()), PageSize,
                                               PageSize, TextureFormat::R8);
            t->SetWrap(TextureWrap::Clamp);
            _pages.push_back(std::move(t));
            _shelfX = _shelfY = _shelfHeight = 0;
        }
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

GlyphInfo GlyphAtlas::Rasterise(char32_t cp) {
    GlyphInfo g;
    g.glyph = _font->GlyphIndex(cp);
    if (!g.glyph && cp != U' ' && cp != U'\t') {
        g.glyph = _font->GlyphIndex(0xFFFD);
        if (!g.glyph) g.glyph = _font->GlyphIndex(U'?');
    }
    g.advance = static_cast<float>(_font->Advance(g.glyph)) * _scale;
    if (cp == U'\t')
        g.advance = static_cast<float>(_font->Advance(_font->GlyphIndex(U' '))) * _scale * 4;
    Font::SdfBitmap bmp = _font->RenderSdf(g.glyph, _scale, Padding);
    // An empty bitmap, as for a space, returns with the advance already set, so the pen still
    // moves.
    if (bmp.width <= 0 || bmp.height <= 0) return g;
    int page = 0, x = 0, y = 0;
    if (!Place(bmp.width, bmp.height, page, x, y)) return g;
    Texture& t = *_pages[static_cast<size_t>(page)];
    auto& px = t.MutablePixels();
    // The bitmap comes top row first; pages are stored bottom-up.
    for (int row = 0; row < bmp.height; ++row) {
        // With y 0 and height 10, row 0 lands on page row 9 and row 9 on page row 0.
        int ty = y + (bmp.height - 1 - row);
        std::copy_n(bmp.pixels.begin() + static_cast<long>(row) * bmp.width, bmp.width,
                    px.begin() + static_cast<long>(ty) * PageSize + x);
    }
    t.Touch();
    g.page = page;
    float inv = 1.f / PageSize;
    g.uvMin = {x * inv, y * inv};
    g.uvMax = {(x + bmp.width) * inv, (y + bmp.height) * inv};
    // The bitmap's yOffset runs downward from the baseline, hence the negation. With yOffset -50
    // and height 60 the lower edge is 10 below the baseline, giving -10.
    g.offset = {static_cast<float>(bmp.xOffset), -static_cast<float>(bmp.yOffset + bmp.height)};
    g.size = {static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
    return g;
}

}  // namespace tanglo
