/*
 * Contact sheets are built from tiny solid or striped frames, so page sizes and single pixels can
 * be predicted exactly. Frames added to a sheet come back as RGBA pages, which are checked for
 * layout order, downscaling and a shorter last page. Caption drawing is tested separately on a
 * blank white image by counting dark pixels on both sides of the cut.
 */
#include "platform/render/ContactSheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tanglo {
namespace {

// Rows are tightly packed with four bytes per pixel, and alpha is opaque throughout.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return px;
}

TEST(ContactSheet, FillsPagesRowByRowAndShrinksByTheAverage) {
    ContactSheet::Layout l;
    l.columns = 3;
    l.rows = 2;
    l.thumbWidth = 4;
    l.thumbHeight = 6;
    l.captionHeight = 20;
    l.gap = 2;
    ContactSheet sheet(l);
    // A frame of black and white columns, two pixels each, halves to grey.
    std::vector<uint8_t> stripes = Solid(8, 12, 0, 0, 0);
    // Odd columns become white, so shrinking 8 x 12 to 4 x 6 averages one black and one white
    // column into each pixel: 255 / 2 is about 127.
    for (int y = 0; y < 12; ++y)
        for (int x = 1; x < 8; x += 2)
            for (int c = 0; c < 3; ++c) stripes[(static_cast<size_t>(y) * 8 + x) * 4 + c] = 255;
    sheet.Add(8, 12, stripes, "");
    // Six more frames make seven. A page holds 3 x 2 = 6, so the last one spills over.
    for (int i = 1; i < 7; ++i) sheet.Add(4, 6, Solid(4, 6, 200, 10, 10), "");
    std::vector<ContactSheet::Page> pages = sheet.Pages();
    ASSERT_EQ(pages.size(), 2u);
    // Each cell carries one trailing gap and the page adds a leading one: width 2 + 3 * 6 = 20,
    // height 2 + 2 * 28 = 58, and 30 for the single-row page.
    const int cellW = 4 + 2, cellH = 6 + 20 + 2;
    EXPECT_EQ(pages[0].width, 2 + 3 * cellW);
    EXPECT_EQ(pages[0].height, 2 + 2 * cellH);
    // The seventh frame starts a page of one row.
    EXPECT_EQ(pages[1].height, 2 + cellH);
    // Reads the red channel alone, which is enough to tell grey (127) from the reddish frames
    // (200).
    auto at = [](const ContactSheet::Page& p, int x, int y) {
        return p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    };
    EXPECT_NEAR(at(pages[0], 2 + 1, 2 + 1), 127, 1);
    // Row two, column one holds the fourth frame.
    EXPECT_EQ(at(pages[0], 2, 2 + cellH), 200);
    EXPECT_EQ(at(pages[1], 2, 2), 200);
}

TEST(ContactSheet, CaptionsAreInkedAndCutAtTheThumbnailsWidth) {
    std::vector<uint8_t> page = Solid(300, 40, 255, 255, 255);
    // Text starts at x = 10 with 60 pixels allowed, so ink should end by x = 70. Columns 70 and 71
    // are not checked.
    ASSERT_TRUE(ContactSheet::DrawText(page, 300, 40, 10, 5, 24, 60, "013  Hairpin and more"));
    int inkInside = 0, inkPast = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool ink = page[(static_cast<size_t>(y) * 300 + x) * 4] < 128;
            if (ink && x < 70) ++inkInside;
            if (ink && x >= 72) ++inkPast;
        }
    // The lower bound keeps the test from passing when nothing is drawn at all.
    EXPECT_GT(inkInside, 30);
    EXPECT_EQ(inkPast, 0);
}

}  // namespace
}  // namespace tanglo
