// A line's height is set by its largest run, and the font's own ascent and
// descent place the baseline; the CJK font's metrics are generous, so text
// sits centred on its caps rather than on the full em box.
#include "platform/render/text/TextLayout.h"

#include <algorithm>

#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/RichText.h"

namespace tanglo {

namespace {

struct Item {
    char32_t cp;
    const GlyphInfo* glyph;
    float size;  // units
    Color color;
    bool bold, italic;
    float advance;  // units
    float kern;     // units, to the one before; dropped at a line start
};

struct Line {
    size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;
    float size = 0;  // largest font size on the line
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

bool TextLayout::BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

TextLayoutResult TextLayout::Layout(GlyphAtlas& atlas, std::string_view utf8, bool rich,
                                    float fontSize, const Rect& rect, TextAnchor alignment,
                                    const Color& color) {
    TextLayoutResult result;
    std::vector<Item> items;
    for (const TextRun& run : RichText::Parse(utf8, rich)) {
        float size = run.size.value_or(fontSize);
        Color c = run.color.value_or(color);
        if (run.color) c.a *= color.a;  // fades apply to marked-up colours too
        for (char32_t cp : run.text) {
            if (cp == U'\r') continue;
            const GlyphInfo* g = cp == U'\n' ? nullptr : &atlas.Get(cp);
            float scale = size / GlyphAtlas::BasePixels;
            float adv = g ? g->advance * scale : 0;
            float kern = 0;
            if (g && !items.empty() && items.back().glyph && items.back().size == size)
                kern = atlas.Kerning(*items.back().glyph, *g) * scale;
            items.push_back({cp, g, size, c, run.bold, run.italic, adv, kern});
        }
    }

    // Greedy wrapping: break at the last space, or before a character
    // that allows it, or mid-word when one word is wider than the line.
    std::vector<Line> lines;
    float maxWidth = rect.width > 0 ? rect.width : 1e9f;
    Line line;
    size_t lastBreak = 0;  // item index a new line may start at; 0 = none yet
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        line.width = 0;
        line.size = 0;
        // Trailing spaces take no room.
        size_t e = end;
        while (e > line.begin && IsSpace(items[e - 1].cp)) --e;
        for (size_t k = line.begin; k < e; ++k)
            line.width += items[k].advance + (k > line.begin ? items[k].kern : 0.f);
        for (size_t k = line.begin; k < end; ++k) line.size = std::max(line.size, items[k].size);
        if (line.size == 0) line.size = fontSize;
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        lastBreak = 0;
    };
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            finish(i, i + 1);
            x = 0;
            continue;
        }
        if (IsSpace(it.cp)) {
            x += it.advance;
            lastBreak = i + 1;
            continue;
        }
        if (BreaksAnywhere(it.cp) && i > line.begin) lastBreak = std::max(lastBreak, i);
        float step = it.advance + (i > line.begin ? it.kern : 0.f);
        if (x + step > maxWidth + 0.01f && i > line.begin) {
            size_t at = lastBreak > line.begin ? lastBreak : i;
            finish(at, at);
            x = 0;
            for (size_t k = at; k <= i; ++k) x += items[k].advance + (k > at ? items[k].kern : 0.f);
            continue;
        }
        x += step;
        if (i + 1 < items.size() && BreaksAnywhere(items[i + 1].cp)) lastBreak = i + 1;
    }
    finish(items.size(), items.size());

    float total = 0;
    for (const Line& l : lines) total += l.size * LineSpacing;
    // The font's box is taller than its letters; centre on the letters.
    float ascentShare = atlas.ascent() / (atlas.ascent() - atlas.descent());
    float vshare = VerticalShareFromTop(alignment);
    float top = rect.yMax() - (rect.height - total) * vshare;
    float hshare = HorizontalShare(alignment);

    float y = top;
    float minX = 1e9f, maxX = -1e9f;
    for (const Line& l : lines) {
        float lineHeight = l.size * LineSpacing;
        // Baseline: the extra spacing split above and below the glyph box.
        float baseline = y - (lineHeight - l.size) * 0.5f - l.size * ascentShare;
        float px = rect.x + (rect.width - l.width) * hshare;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px + l.width);
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            if (k > l.begin) px += it.kern;
            if (it.glyph && it.glyph->page >= 0) {
                float s = it.size / GlyphAtlas::BasePixels;
                LaidGlyph g;
                g.codepoint = it.cp;
                g.page = it.glyph->page;
                g.min = {px + it.glyph->offset.x * s, baseline + it.glyph->offset.y * s};
                g.max = g.min + it.glyph->size * s;
                g.uvMin = it.glyph->uvMin;
                g.uvMax = it.glyph->uvMax;
                g.color = it.color;
                g.fontSize = it.size;
                g.bold = it.bold;
                g.italic = it.italic;
                result.glyphs.push_back(g);
            }
            px += it.advance;
        }
        y -= lineHeight;
    }
    result.lines = static_cast<int>(lines.size());
    if (lines.empty()) minX = maxX = rect.x;
    result.bounds = Rect(minX, top - total, maxX - minX, total);
    return result;
}

}  // namespace tanglo
