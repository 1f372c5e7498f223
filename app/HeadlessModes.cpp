/*
 * Drives a SimSession without a window, one per call: RunSim passes it text lines from a stream,
 * RunDemo passes it JSON commands for one board file after another. Answers and results go to
 * `out`, set-up failures to `err`, and the return value serves as the program's exit code. In the
 * demo the board command must come before solve, because solve and State() work on whatever the
 * shared session holds at that moment.
 */
#include "app/HeadlessModes.h"
#include "app/SimScript.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"

namespace tanglo::HeadlessModes {

int RunSim(std::istream& in, std::ostream& out, std::ostream& err,
           const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*dataDir, ec);
        if (ec || !std::filesystem::is_directory(*dataDir)) {
            err << "tanglo: cannot use the data folder " << dataDir->string()
                << (ec ? ": " + ec.message() : "") << '\n';
            return 2;
        }
    }
    SimSession session(dataDir);
    std::string line;
    // The flush after each answer lets a program on the other end of a pipe read it before it
    // sends its next command. An answer that reports an error does not end the loop or change the
    // exit code.
    while (std::getline(in, line))
        if (!SimScript::IsNote(line)) out << session.HandleLine(line) << '\n' << std::flush;
    return 0;
}

int RunDemo(std::ostream& out, std::ostream& err) {
    SimSession session;
    std::vector<std::filesystem::path> files;
    try {
        files = Assets::ListJson(Assets::Path("levels"));
    } catch (const AssetError& e) {
        err << "tanglo: " << e.what() << '\n';
        return 1;
    }
    int won = 0;
    for (const auto& f : files) {
        nlohmann::json board = session.Handle({{"cmd", "board"}, {"file", f.string()}});
        // A board that fails to load is skipped but still counts in files.size(), so the demo then
        // returns 1.
        if (board.contains("error")) {
            out << f.filename().string() << ": " << board["error"].get<std::string>() << '\n';
            continue;
        }
        // Read after loading, so that only the solve's frames are reported: 130 here and 430
        // afterwards prints 300.
        long startFrame = session.State()["frame"].get<long>();
        nlohmann::json result = session.Handle({{"cmd", "solve"}});
        nlohmann::json state = session.State();
        size_t pinned = 0;
        for (const auto& r : state["ropes"]) pinned += r["pinned"].get<bool>() ? 1 : 0;
        // An answer without "won", such as an error, counts as not won.
        bool ok = result.value("won", false);
        won += ok ? 1 : 0;
        out << f.filename().string() << " \"" << session.board()->name << "\": "
            << (ok ? "won"
                   : (result.contains("error") ? result["error"].get<std::string>() : "not won"))
            << ", " << pinned << "/" << state["ropes"].size() << " ropes pinned in "
            << state["frame"].get<long>() - startFrame << " frames\n";
    }
    out << won << " of " << files.size() << " boards won\n";
    // With no board files this is 0 of 0, which returns 0.
    return won == static_cast<int>(files.size()) ? 0 : 1;
}

}  // namespace tanglo::HeadlessModes
