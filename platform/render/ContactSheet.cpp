// Thumbnails are shrunk with an area average so thin rope lines stay
// visible; captions are the font's distance fields cut at the outline.
#include "platform/render/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text/Font.h"
#include "platform/render/text/Utf8.h"

namespace tanglo {

namespace {

constexpr uint8_t kPaper[4] = {246, 246, 242, 255};
// Has no alpha because text is blended into the colour channels and leaves the page's alpha alone.
constexpr uint8_t kInk[3] = {40, 44, 70};

}  // namespace

// Averages a block of source pixels into each thumbnail pixel, scaling each axis on its own, so
// other proportions get stretched. A source without size or with too few bytes leaves the
// thumbnail all zero, but its cell is still added and keeps its place and caption.
void ContactSheet::Add(int width, int height, const std::vector<uint8_t>& src,
                       const std::string& caption) {
    const int tw = _layout.thumbWidth, th = _layout.thumbHeight;
    Cell cell;
    cell.caption = caption;
    cell.thumb.assign(static_cast<size_t>(tw) * th * 4, 0);
    if (width > 0 && height > 0 && src.size() >= static_cast<size_t>(width) * height * 4) {
        for (int y = 0; y < th; ++y) {
            // Each block covers at least one row, so the division by n below is never by zero.
            // Shrinking 5 rows to 2 averages rows 0-1 and 2-4; enlarging 2 rows to 4 uses each row
            // twice.
            const int y0 = y * height / th, y1 = std::max(y0 + 1, (y + 1) * height / th);
            for (int x = 0; x < tw; ++x) {
                const int x0 = x * width / tw, x1 = std::max(x0 + 1, (x + 1) * width / tw);
                unsigned sum[4] = {0, 0, 0, 0};
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        for (int c = 0; c < 4; ++c)
                            sum[c] += src[(static_cast<size_t>(sy) * width + sx) * 4 + c];
                const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
                for (int c = 0; c < 4; ++c)
                    cell.thumb[(static_cast<size_t>(y) * tw + x) * 4 + c] =
                        static_cast<uint8_t>(sum[c] / n);
            }
        }
    }
    _cells.push_back(std::move(cell));
}

std::vector<ContactSheet::Page> ContactSheet::Pages() const {
    const Layout& l = _layout;
    // At least one cell per page keeps the loop advancing when the layout has zero rows.
    const int perPage = std::max(1, l.columns * l.rows);
    const int cellW = l.thumbWidth + l.gap, cellH = l.thumbHeight + l.captionHeight + l.gap;
    std::vector<Page> pages;
    for (size_t first = 0; first < _cells.size(); first += static_cast<size_t>(perPage)) {
        const int n = std::min<int>(perPage, static_cast<int>(_cells.size() - first));
        // Rounds up to the rows in use, so the last page may be shorter: 5 cells in 4 columns need
        // 2 rows.
        const int rows = (n + l.columns - 1) / l.columns;
        Page p;
        // One leading gap, then each cell brings its own trailing gap: 2 columns of 100 with gap
        // 10 give 10 + 2 * 110 = 230.
        p.width = l.gap + l.columns * cellW;
        p.height = l.gap + rows * cellH;
        p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
        for (size_t i = 0; i < p.rgba.size(); i += 4) std::copy(kPaper, kPaper + 4, &p.rgba[i]);
        for (int k = 0; k < n; ++k) {
            const Cell& c = _cells[first + static_cast<size_t>(k)];
            const int left = l.gap + (k % l.columns) * cellW, top = l.gap + (k / l.columns) * cellH;
            // Relies on the thumbnail having the layout's size from Add. Alpha is copied too, so
            // an empty thumbnail replaces the paper with transparent pixels.
            for (int y = 0; y < l.thumbHeight; ++y)
                std::copy_n(&c.thumb[static_cast<size_t>(y) * l.thumbWidth * 4], l.thumbWidth * 4,
                            &p.rgba[(static_cast<size_t>(top + y) * p.width + left) * 4]);
            DrawText(p.rgba, p.width, p.height, left, top + l.thumbHeight + 6, l.captionHeight / 2,
                     l.thumbWidth, c.caption);
        }
        pages.push_back(std::move(p));
    }
    return pages;
}

// Draws one line with its top at y and stops before the first glyph that would pass maxWidth.
// Returns false without a font; shortened text still returns true.
bool ContactSheet::DrawText(std::vector<uint8_t>& rgba, int width, int height, int x, int y,
                            int pixels, int maxWidth, const std::string& text) {
    auto font = Font::Default();
    if (!font) return false;
    const float scale = font->ScaleForPixelHeight(static_cast<float>(pixels));
    const float baseline = static_cast<float>(y) + font->ascent() * scale;
    constexpr int kPadding = 4;
    float pen = static_cast<float>(x);
    int previous = -1;
    for (char32_t cp : Utf8::Decode(text)) {
        const int glyph = font->GlyphIndex(cp);
        if (previous >= 0) pen += font->Kerning(previous, glyph) * scale;
        const float advance = font->Advance(glyph) * scale;
        if (pen + advance > static_cast<float>(x + maxWidth)) break;
        Font::SdfBitmap g = font->RenderSdf(glyph, scale, kPadding);
        // The pen stays fractional and each glyph is rounded separately, so rounding errors do not
        // add up along the line.
        const int gx = static_cast<int>(std::lround(pen)) + g.xOffset;
        const int gy = static_cast<int>(std::lround(baseline)) + g.yOffset;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const int px = gx + col, py = gy + row;
                // Padding and offsets can carry a glyph's bitmap past the page, so each pixel is
                // clipped.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                // 128 is the outline; a pixel either side of it blends.
                const float d = (g.pixels[static_cast<size_t>(row) * g.width + col] - 128.f) /
                                (128.f / kPadding);
                // With padding 4 a pixel of distance is 32 levels: 128 gives half cover, 144 full
                // cover and 112 none.
                const float a = std::clamp(d + 0.5f, 0.f, 1.f);
                if (a <= 0) continue;
                uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
                // Moves the pixel toward the ink by its cover: 246 toward 40 at 0.5 gives 143.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(std::lround(p[c] + (kInk[c] - p[c]) * a));
            }
        pen += advance;
        previous = glyph;
    }
    return true;
}

}  // namespace tanglo
