// The game's command line: `tanglo` plays in a window, `tanglo sim` speaks
// JSON lines on stdin/stdout, `tanglo demo` plays every shipped board
// headless, `tanglo --screenshot` renders a script's last frame offscreen.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DesktopApp.h"
#include "app/DesktopOptions.h"
#include "app/DesktopScreenshot.h"
#include "app/SimScript.h"
#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"

namespace {

int RunSim() {
    tanglo::SimSession session;
    std::string line;
    while (std::getline(std::cin, line))
        if (!tanglo::SimScript::IsNote(line))
            std::cout << session.HandleLine(line) << '\n' << std::flush;
    return 0;
}

int RunDemo() {
    tanglo::SimSession session;
    std::vector<std::filesystem::path> files;
    try {
        files = tanglo::Assets::ListJson(tanglo::Assets::Path("levels"));
    } catch (const tanglo::AssetError& e) {
        std::cerr << "tanglo: " << e.what() << '\n';
        return 1;
    }
    int won = 0;
    for (const auto& f : files) {
        nlohmann::json board = session.Handle({{"cmd", "board"}, {"file", f.string()}});
        if (board.contains("error")) {
            std::cout << f.filename().string() << ": " << board["error"].get<std::string>() << '\n';
            continue;
        }
        long startFrame = session.State()["frame"].get<long>();
        nlohmann::json result = session.Handle({{"cmd", "solve"}});
        nlohmann::json state = session.State();
        size_t pinned = 0;
        for (const auto& r : state["ropes"]) pinned += r["pinned"].get<bool>() ? 1 : 0;
        bool ok = result.value("won", false);
        won += ok ? 1 : 0;
        std::cout << f.filename().string() << " \"" << session.board()->name << "\": "
                  << (ok ? "won"
                         : (result.contains("error") ? result["error"].get<std::string>()
                                                     : "not won"))
                  << ", " << pinned << "/" << state["ropes"].size() << " ropes pinned in "
                  << state["frame"].get<long>() - startFrame << " frames\n";
    }
    std::cout << won << " of " << files.size() << " boards won\n";
    return won == static_cast<int>(files.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using tanglo::DesktopOptions;
    std::string error;
    auto parsed = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "tanglo: " << error << '\n' << DesktopOptions::Usage();
        return 2;
    }
    const DesktopOptions& o = *parsed;
    switch (o.mode) {
        case DesktopOptions::Mode::Help:
            std::cout << DesktopOptions::Usage();
            return 0;
        case DesktopOptions::Mode::Sim:
            return RunSim();
        case DesktopOptions::Mode::Demo:
            return RunDemo();
        case DesktopOptions::Mode::Screenshot:
            return tanglo::DesktopScreenshot::Run(o.screenshot, o.script, std::cout, std::cerr);
        case DesktopOptions::Mode::Play:
            return tanglo::DesktopApp::Run(o, std::cerr);
    }
    return 2;
}
