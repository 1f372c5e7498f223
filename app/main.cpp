// The game's command line: `tanglo sim` speaks JSON lines on stdin/stdout,
// `tanglo` alone plays every shipped board headless and says how it went.
// The desktop window joins here later.
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"

namespace {

constexpr const char* kUsage =
    "usage: tanglo [sim | --help]\n"
    "  (no argument)  play every board in assets/levels headless with its stored\n"
    "                 solution and print what happened\n"
    "  sim            read JSON commands on stdin, one per line, and answer each\n"
    "                 with one JSON line on stdout (see docs/levels.md)\n"
    "  --help         show this text\n";

int RunSim() {
    tanglo::SimSession session;
    std::string line;
    while (std::getline(std::cin, line))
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
    if (argc == 1) return RunDemo();
    std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc == 2 && arg == "sim") return RunSim();
    std::cerr << "tanglo: unknown arguments\n" << kUsage;
    return 2;
}
