// `tanglo --level-sheet OUT.png`: every board of a folder drawn by the real
// renderer, offscreen, as the player first sees it at its level (with the
// level label, retry and skip buttons, banner and tap-to-start hint), put
// on pages of thumbnails with each board's number and name under it.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace tanglo {

class DesktopLevelSheet {
public:
    // Boards per page; a second page goes to OUT-2.png, and so on.
    static constexpr int Columns = 10;
    static constexpr int Rows = 5;
    // The screen each board is drawn on: a 9:16 phone at half size, which
    // the thumbnail halves again.
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    // The page files for `count` boards: OUT.png, then OUT-2.png, ...
    static std::filesystem::path PagePath(const std::filesystem::path& first, int page);
    // Exit code 0 when every page was written; 1 when a board would not
    // load or draw or a page could not be written (the message says which).
    static int Run(const std::filesystem::path& png, const std::filesystem::path& levels,
                   std::ostream& out, std::ostream& err);
};

}  // namespace tanglo
