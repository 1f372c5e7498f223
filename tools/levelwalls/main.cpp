// levelwalls: frames level boards with their decorative walls.
//   levelwalls [--check] <folder or level file>...
// Every board gets walls chosen from its pieces alone and laid out by the
// walls' own layouts; the pieces are stored in the file's "walls" entry,
// which the game places as stored. Running it again on a framed board
// changes nothing. --check writes nothing and exits 1 when a board's walls
// are missing or stale. Exits 1 when a board cannot be framed, 2 on bad
// arguments or a file that does not load.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets/AssetError.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelwalls/WallFile.h"

int main(int argc, char** argv) {
    using namespace tanglo;
    bool check = false;
    std::vector<std::string> paths;
    const char* usage = "usage: levelwalls [--check] <folder or level file>...\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << usage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "levelwalls: unknown option " << a << "\n" << usage;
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
        std::cerr << "levelwalls: " << e.what() << "\n";
        return 2;
    }
    // A game to see where the screens' controls lie over each board.
    SimSession sim;
    LevelChecker checker(sim);
    int status = 0;
    for (const auto& f : files) {
        WallFile::Outcome r = WallFile::Frame(f, !check, checker);
        std::string file = f.generic_string();
        if (!r.error.empty()) {
            std::cerr << file << ": " << r.error << "\n";
            status = std::max(status, r.loadFailed ? 2 : 1);
            continue;
        }
        if (check && r.changed) {
            std::cout << file << ": walls missing or stale; run levelwalls " << file << "\n";
            status = std::max(status, 1);
        } else {
            std::cout << file << ": " << (r.changed ? "framed, " : "unchanged, ") << r.note << "\n";
        }
    }
    return status;
}
