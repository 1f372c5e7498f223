// Text without a GPU: UTF-8 decoding, the rich-text markup, and how the
// layout wraps, aligns and colours glyphs from the atlas.
#include <gtest/gtest.h>

#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/RichText.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/Utf8.h"

namespace tanglo {
namespace {

// Rejected input yields one U+FFFD per byte, not one per sequence, so the three bytes of a
// surrogate give three marks. The input with the lone bad byte is split into two literals because
// the hex escape would otherwise swallow the b.
TEST(Utf8Test, DecodesEveryLengthAndMarksEachBadByte) {
    const struct {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"Go", U"Go"},
        {"\xC3\xA9", U"\u00E9"},              // é
        {"\xE5\x85\xB3", U"\u5173"},          // 关
        {"\xF0\x9F\x8E\x81", U"\U0001F381"},  // a gift
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE5\x85", U"\uFFFD\uFFFD"},            // cut off: each byte marked
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.in), c.out) << c.in;
}

// Tags nest: c is bold and keeps the colour of the enclosing tag, and d has neither because both
// were closed before it. The text therefore splits into the four runs a, b, c and d.
TEST(RichTextTest, SplitsRunsByTagsAndShowsWhatItDoesNotKnow) {
    auto runs = RichText::Parse("a<color=#FF0000>b<b>c</b></color><size=20>d</size>", true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, U"b");
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(runs[2].bold);
    EXPECT_TRUE(runs[2].color);
    EXPECT_EQ(runs[3].size, 20.f);
    EXPECT_FALSE(runs[3].bold);

    // Unknown names, unusable values, a bare < and a closing tag with no opener all stay visible
    // as typed.
    const struct {
        const char* in;
        std::u32string shown;
    } literal[] = {
        {"<wave>hi</wave>", U"<wave>hi</wave>"},
        {"<color=nope>x</color>", U"<color=nope>x</color>"},
        {"<size=-3>x", U"<size=-3>x"},
        {"1 < 2", U"1 < 2"},
        {"</b>x", U"</b>x"},
    };
    for (const auto& c : literal) {
        // Runs are joined before comparing, because how literal text is divided into runs is not
        // part of what is being checked.
        std::u32string all;
        for (const auto& r : RichText::Parse(c.in, true)) all += r.text;
        EXPECT_EQ(all, c.shown) << c.in;
    }
    // A plain label shows tags as text.
    auto plain = RichText::Parse("<b>x</b>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, U"<b>x</b>");
}

// Short notation repeats each digit, so F00 means FF0000. An eighth-digit form carries alpha last:
// 80 in hex is 128, giving 128 / 255. A wrong digit count or a non-hex digit yields no colour.
TEST(RichTextTest, ReadsColourNotations) {
    EXPECT_EQ(RichText::ParseColor("#F00"), Color(1, 0, 0, 1));
    EXPECT_EQ(RichText::ParseColor("#00FF0080"), Color(0, 1, 0, 128 / 255.f));
    EXPECT_EQ(RichText::ParseColor("\"white\""), Color(1, 1, 1, 1));
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal assertion here makes the framework skip the test body, so the tests can dereference
    // the atlas without checking it again.
    void SetUp() override {
        atlas = GlyphAtlas::Default();
        ASSERT_NE(atlas, nullptr) << "the game's font is missing (package fonts-wqy-microhei)";
    }
    // The defaults describe a plain 40 unit white label at the upper left; tests override just
    // what they examine.
    TextLayoutResult Lay(std::string_view text, Rect rect, TextAnchor a = TextAnchor::UpperLeft,
                         bool rich = false, float size = 40.f) {
        return TextLayout::Layout(*atlas, text, rich, size, rect, a, Color::White());
    }
    // Borrowed from GlyphAtlas::Default and not deleted by the fixture.
    GlyphAtlas* atlas = nullptr;
};

// Line counts are ranges because where a long word breaks depends on the font's widths. The
// Chinese case is exact: at size 40 two characters fit in 90, so eight fill four lines. Empty text
// still counts as one line.
TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    const struct {
        const char* text;
        float width;
        int minLines, maxLines;
    } cases[] = {
        {"one two three", 1000, 1, 1},
        {"one two three", 120, 3, 3},
        {"one\ntwo", 1000, 2, 2},
        {"关卡完成关卡完成", 90, 4, 4},
        // One word wider than the line breaks inside the word.
        {"Supercalifragilistic", 100, 3, 6},
        {"", 100, 1, 1},
    };
    for (const auto& c : cases) {
        auto r = Lay(c.text, {0, 0, c.width, 400});
        EXPECT_GE(r.lines, c.minLines) << c.text;
        EXPECT_LE(r.lines, c.maxLines) << c.text;
        // The allowance of 8 is for glyph boxes that reach slightly past the line's width.
        for (const auto& g : r.glyphs) EXPECT_LE(g.max.x, c.width + 8) << c.text;
    }
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    Rect rect{100, 0, 600, 300};
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        auto r = Lay("Level 7", rect, a);
        ASSERT_FALSE(r.glyphs.empty());
        // The label fits on one line, so its first and last glyphs bound the ink horizontally. Top
        // and bottom need a scan, since glyph heights differ.
        float left = r.glyphs.front().min.x, right = r.glyphs.back().max.x;
        float top = -1e9f, bottom = 1e9f;
        for (const auto& g : r.glyphs)
            top = std::max(top, g.max.y), bottom = std::min(bottom, g.min.y);
        // The space left over is divided by the anchor's share: a share of 0.5 puts half of it
        // before the text, which centres it.
        float h = HorizontalShare(a), v = VerticalShareFromTop(a);
        // The ink sits at the anchor's side, within a glyph's padding.
        float slackX = rect.width - (right - left);
        EXPECT_NEAR(left - rect.x, slackX * h, 14) << static_cast<int>(a);
        float slackY = rect.height - (top - bottom);
        // The vertical tolerance is wider because the ink of these letters does not fill the whole
        // line height.
        EXPECT_NEAR(rect.yMax() - top, slackY * v, 24) << static_cast<int>(a);
    }
}

TEST_F(TextLayoutTest, MarkupColoursAndSizesItsGlyphs) {
    auto r = Lay("a<color=#0000FF>b</color><size=80>c</size>", {0, 0, 1000, 200},
                 TextAnchor::UpperLeft, true, 40);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, Color::White());
    EXPECT_EQ(r.glyphs[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(r.glyphs[2].fontSize, 80.f);
    // c is set at twice the size of a, but the two letters have different shapes, so only 1.5
    // times the height is required.
    EXPECT_GT(r.glyphs[2].max.y - r.glyphs[2].min.y,
              1.5f * (r.glyphs[0].max.y - r.glyphs[0].min.y));
    // Glyphs follow each other left to right.
    EXPECT_LT(r.glyphs[0].max.x, r.glyphs[2].max.x);
}

// A drawable glyph needs an atlas page and a nonzero glyph index, since index 0 is the font's
// missing-glyph slot. A space has no page, yet must still advance the pen.
TEST_F(TextLayoutTest, TheAtlasHoldsLatinAndChineseGlyphs) {
    for (char32_t c : {U'A', U'g', U'7', U'关', U'宝'}) {
        const GlyphInfo& g = atlas->Get(c);
        EXPECT_GE(g.page, 0) << static_cast<uint32_t>(c);
        EXPECT_GT(g.advance, 0) << static_cast<uint32_t>(c);
        EXPECT_NE(g.glyph, 0) << static_cast<uint32_t>(c);
    }
    EXPECT_EQ(atlas->Get(U' ').page, -1);
    EXPECT_GT(atlas->Get(U' ').advance, 0);
}

}  // namespace
}  // namespace tanglo
