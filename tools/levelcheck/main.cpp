// levelcheck: proves level boards through the real game.
//   levelcheck [--turned|--upright] <folder or file>...
// Every board is loaded, fitted to the screen, played through touches with
// its stored solution and replayed once per rope without that rope's move.
// Boards numbered 10 and up (the ones the game replays) are also fitted
// and played turned by 180°; --turned does that for every board, --upright
// for none. Boards are played on a small pool of threads, one game each;
// the report still lists them in order. Exits 1 when any board fails, 2 on
// bad arguments.
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Assets/AssetError.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/ParallelChecker.h"

int main(int argc, char** argv) {
    using namespace tanglo;
    enum class Turn { ByIndex, All, None } turn = Turn::ByIndex;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--turned") {
            turn = Turn::All;
        } else if (a == "--upright") {
            turn = Turn::None;
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: levelcheck [--turned|--upright] <folder or level file>...\n";
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "levelcheck: unknown option " << a << "\n";
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        std::cerr << "usage: levelcheck [--turned|--upright] <folder or level file>...\n";
        return 2;
    }
    std::vector<std::filesystem::path> files;
    try {
        files = LevelChecker::BoardFiles(paths);
    } catch (const AssetError& e) {
        std::cerr << "levelcheck: " << e.what() << "\n";
        return 2;
    }
    if (files.empty()) {
        std::cerr << "levelcheck: no level files in the given folders\n";
        return 1;
    }

    std::vector<ParallelChecker::Job> jobs;
    for (const auto& f : files) {
        bool turned =
            turn == Turn::All || (turn == Turn::ByIndex &&
                                  LevelChecker::BoardIndex(f) >= LevelChecker::FirstReplayedIndex);
        jobs.push_back({f, turned});
    }
    // Boards are played side by side; their lines still come in board order.
    std::vector<BoardReport> reports = ParallelChecker::CheckFiles(
        jobs, 0, [](const BoardReport& r) { std::cout << FormatReportLine(r) << std::endl; });
    std::cout << "\n" << FormatReportTable(reports);
    for (const BoardReport& r : reports)
        if (!r.ok()) return 1;
    return 0;
}
