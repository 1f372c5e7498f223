// One session draws every board: each is put in play by the sim's own
// commands at its level, so what the sheet shows is what a player sees.
#include "app/DesktopLevelSheet.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/backend/egl/OffscreenContext.h"
#include "platform/backend/gles/Renderer.h"
#include "platform/core/Assets.h"
#include "platform/core/Assets/AssetError.h"
#include "platform/render/ContactSheet.h"
#include "platform/render/Png.h"

namespace tanglo {

namespace {

using nlohmann::json;

// The level number a file name stands for: "12.json" gives 12 and "012.json" also 12. A stem that
// is empty, holds anything but digits or runs past six of them gives 0. The length limit also
// keeps std::stoi within int, so it cannot throw here.
int BoardIndex(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    if (stem.empty() || stem.size() > 6 || !std::all_of(stem.begin(), stem.end(), ::isdigit))
        return 0;
    return std::stoi(stem);
}

}  // namespace

// Only the last part of the path changes, so later pages land in the same folder: "out/sheet.png"
// stays as it is for page 1 and becomes "out/sheet-2.png" for page 2.
std::filesystem::path DesktopLevelSheet::PagePath(const std::filesystem::path& first, int page) {
    if (page <= 1) return first;
    std::filesystem::path p = first;
    p.replace_filename(first.stem().string() + "-" + std::to_string(page) +
                       first.extension().string());
    return p;
}

int DesktopLevelSheet::Run(const std::filesystem::path& png, const std::filesystem::path& levels,
                           std::ostream& out, std::ostream& err) {
    std::vector<std::filesystem::path> files;
    try {
        files = Assets::ListJson(levels);
    } catch (const AssetError& e) {
        err << "tanglo: " << e.what() << '\n';
        return 1;
    }
    if (files.empty()) {
        err << "tanglo: no level files in " << levels.string() << '\n';
        return 1;
    }
    std::string why;
    // Declared before the session, so it is destroyed after it: the renderer in the session's
    // world has its GL context for as long as it lives.
    auto context = OffscreenContext::Create(&why);
    if (!context) {
        err << "tanglo: no offscreen OpenGL ES 3.0 context: " << why << '\n';
        return 1;
    }

    ContactSheet::Layout layout;
    layout.columns = Columns;
    layout.rows = Rows;
    // Multiplying before dividing keeps the integer arithmetic exact: 540 * 2 / 5 is 216 and 960 *
    // 2 / 5 is 384, the same 9:16 shape.
    layout.thumbWidth = ScreenWidth * 2 / 5;
    layout.thumbHeight = ScreenHeight * 2 / 5;
    ContactSheet sheet(layout);
    SimSession session;
    // The canvas fits itself to the screen when the game is built, so the
    // screen is set before the first start.
    session.Handle({{"cmd", "screen"}, {"width", ScreenWidth}, {"height", ScreenHeight}});
    for (const auto& file : files) {
        LevelData board;
        try {
            // Loaded here for the board's name, used in the caption and the progress line; the
            // session gets the path and not this copy.
            board = LoadLevelFile(file);
        } catch (const AssetError& e) {
            err << "tanglo: " << e.what() << '\n';
            return 1;
        }
        // Played at its own level: the banner from the fifth on, the skip
        // button when its video is ready, which it is here.
        const json ready = json::array({GameManager::BannerPlacement, GameScreen::SkipPlacement});
        session.Handle({{"cmd", "start"},
                        {"prefs", {{"LevelKey", BoardIndex(file)}}},
                        {"ads", {{"ready", ready}}}});
        json answer = session.Handle({{"cmd", "board"}, {"file", file.string()}});
        // A refused board ends the run, since the picture would otherwise show some other board
        // under this one's name.
        if (answer.contains("error")) {
            err << "tanglo: " << file.string() << ": " << answer["error"].get<std::string>()
                << '\n';
            return 1;
        }
        session.Handle({{"cmd", "frames"}, {"n", 3}});
        // Looked up anew for each board, because "start" replaces the session's world and the
        // renderer with it. The output and auto-render settings must therefore be made again too.
        Renderer& renderer = session.world().Service<Renderer>();
        renderer.SetOutput(Renderer::Output::Offscreen);
        renderer.SetAutoRender(false);
        // A renderer that is not ready is never asked for a frame, and the message below takes its
        // reason from whichever of the two steps failed.
        if (!renderer.ready() || !renderer.RenderFrame()) {
            err << "tanglo: " << file.string() << ": no frame drawn: "
                << (renderer.ready() ? renderer.frameError() : renderer.error()) << '\n';
            return 1;
        }
        const int w = renderer.frameWidth(), h = renderer.frameHeight();
        std::vector<uint8_t> bottomUp = renderer.ReadPixels();
        std::vector<uint8_t> topDown(bottomUp.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // GL hands back the bottom row first and the sheet is given the top row first: with h =
        // 960, row 0 is copied from row 959.
        for (int y = 0; y < h; ++y)
            std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * row], row,
                        &topDown[static_cast<size_t>(y) * row]);
        sheet.Add(w, h, topDown, file.stem().string() + "  " + board.name);
        out << "drew " << file.filename().string() << "  " << board.name << '\n';
    }

    // Pages are written only after every board has been drawn, so a board that fails leaves no
    // page files from this run.
    std::vector<ContactSheet::Page> pages = sheet.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const ContactSheet::Page& p = pages[i];
        // Png takes GL's bottom-up rows.
        std::vector<uint8_t> bottomUp(p.rgba.size());
        const size_t row = static_cast<size_t>(p.width) * 4;
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.rgba[static_cast<size_t>(p.height - 1 - y) * row], row,
                        &bottomUp[static_cast<size_t>(y) * row]);
        // Pages count from 1 in file names and from 0 here: index 0 goes to the given path, index
        // 1 to the "-2" file.
        const std::filesystem::path path = PagePath(png, static_cast<int>(i) + 1);
        // An empty string means the page was written. After a failure the pages before it stay on
        // disk.
        std::string problem = Png::WriteRgba(path, p.width, p.height, bottomUp);
        if (!problem.empty()) {
            err << "tanglo: " << problem << '\n';
            return 1;
        }
        out << "wrote " << path.string() << " (" << p.width << " x " << p.height << ")\n";
    }
    return 0;
}

}  // namespace tanglo
