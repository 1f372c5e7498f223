// Pages of thumbnails, each with a caption under it, for looking over many
// frames at once (the level sheet). Pure pixels: frames come in as RGBA,
// captions are drawn with the game's font on the CPU, pages go out as RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanglo {

class ContactSheet {
public:
    struct Layout {
        int columns = 10;
        int rows = 5;
        int thumbWidth = 216;
        int thumbHeight = 384;
        int captionHeight = 44;  // the caption band under each thumbnail
        int gap = 16;            // between cells and round the page
    };
    // A page, top row first.
    struct Page {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    explicit ContactSheet(Layout layout) : _layout(layout) {}

    // Adds a frame (top row first, width x height RGBA), shrunk to the
    // thumbnail size, and its caption. Cells fill the pages row by row.
    void Add(int width, int height, const std::vector<uint8_t>& topDownRgba,
             const std::string& caption);
    // Every page so far; the last one only as tall as its rows need.
    std::vector<Page> Pages() const;
    int count() const { return static_cast<int>(_cells.size()); }

    // Draws UTF-8 text in dark ink onto an RGBA image (top row first), its
    // baseline-box top-left at (x, y), `pixels` tall; text past `maxWidth`
    // is cut. Without the game's font nothing is drawn and false comes back.
    static bool DrawText(std::vector<uint8_t>& rgba, int width, int height, int x, int y,
                         int pixels, int maxWidth, const std::string& text);

private:
    struct Cell {
        std::vector<uint8_t> thumb;  // thumbWidth x thumbHeight
        std::string caption;
    };
    Layout _layout;
    std::vector<Cell> _cells;
};

}  // namespace tanglo
