// levelcheck: proves level boards through the real game.
//   levelcheck [--turned|--upright] [--report [--report-dir DIR]] <folder or file>...
// Every board is loaded, fitted to the screen, played through touches with
// its stored solution and replayed once per rope without that rope's move.
// Boards numbered 10 and up (the ones the game replays) are also fitted
// and played turned by 180°; --turned does that for every board, --upright
// for none. Boards are played on a small pool of threads, one game each;
// the report still lists them in order. Exits 1 when any board fails, 2 on
// bad arguments. --report also writes the table and the difficulty plot
// into DIR (docs): difficulty.txt and difficulty.svg.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Assets/AssetError.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/ParallelChecker.h"

int main(int argc, char** argv) {
    using namespace tanglo;
    enum class Turn { ByIndex, All, None } turn = Turn::ByIndex;
    std::vector<std::string> paths;
    bool report = false;
    std::filesystem::path reportDir = "docs";
    const char* usage =
        "usage: levelcheck [--turned|--upright] [--report [--report-dir DIR]] "
        "<folder or level file>...\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--report") {
            report = true;
        } else if (a == "--report-dir") {
            if (i + 1 >= argc) {
                std::cerr << "levelcheck: --report-dir needs a folder\n";
                return 2;
            }
            reportDir = argv[++i];
            report = true;
        } else if (a == "--turned") {
            turn = Turn::All;
        } else if (a == "--upright") {
            turn = Turn::None;
        } else if (a == "-h" || a == "--help") {
            std::cout << usage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "levelcheck: unknown option " << a << "\n";
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        std::cerr << usage;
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
    const std::string table = FormatReportTable(reports) + Difficulty::FormatBreaks(reports);
    std::cout << "\n" << table;
    if (report) {
        const std::pair<const char*, std::string> files[] = {
            {"difficulty.txt", table}, {"difficulty.svg", Difficulty::Plot(reports)}};
        for (const auto& [name, text] : files) {
            const std::filesystem::path path = reportDir / name;
            std::ofstream out(path, std::ios::binary);
            out << text;
            if (!out.flush()) {
                std::cerr << "levelcheck: cannot write " << path.string() << "\n";
                return 1;
            }
            std::cout << "wrote " << path.string() << "\n";
        }
    }
    for (const BoardReport& r : reports)
        if (!r.ok()) return 1;
    return 0;
}
