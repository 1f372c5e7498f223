// `tanglo-sim`: the sim and the demo without the window system or GL, for
// the level tools, CI and the headless tests. `tanglo sim` and
// `tanglo demo` run the same code.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/HeadlessModes.h"

namespace {

// One text for both uses: main prints it on stdout when asked for help and on stderr after a bad
// command line.
const char* Usage() {
    return "usage: tanglo-sim [sim [--data-dir DIR] | demo | --help]\n"
           "  sim (or nothing)  read JSON commands on stdin, one per line, and answer each\n"
           "                    with one JSON line on stdout (see docs/levels.md); with\n"
           "                    --data-dir the game's preferences live in DIR/prefs.json\n"
           "                    and are saved at the end of every frame that changed one\n"
           "  demo              play every board in assets/levels headless with its\n"
           "                    stored solution and print what happened\n"
           "  --help            show this text\n"
           "Playing in a window and screenshots are `tanglo`'s.\n";
}

}  // namespace

// Checks the whole command line before any mode starts, so a bad one reads no input and plays no
// board. Bad arguments return 2; otherwise the code is the mode's own, or 0 for help.
int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "sim";
    std::optional<std::filesystem::path> dataDir;
    // The folder is accepted only in the exact form `sim --data-dir DIR` with a non-empty DIR. A
    // missing or empty DIR, or `--data-dir` without `sim` before it, falls through to the error
    // below, since argc is then above 2.
    if (mode == "sim" && argc == 4 && std::string(argv[2]) == "--data-dir" && *argv[3]) {
        dataDir = argv[3];
    } else if (argc > 2) {
        std::cerr << "tanglo-sim: `" << mode << "` takes "
                  << (mode == "sim" ? "only --data-dir DIR" : "no further arguments") << '\n'
                  << Usage();
        return 2;
    }
    // From here on at most one argument was given, except for sim with its folder.
    if (mode == "--help" || mode == "-h") {
        std::cout << Usage();
        return 0;
    }
    if (mode == "sim")
        return tanglo::HeadlessModes::RunSim(std::cin, std::cout, std::cerr, dataDir);
    if (mode == "demo") return tanglo::HeadlessModes::RunDemo(std::cout, std::cerr);
    std::cerr << "tanglo-sim: unknown argument '" << mode << "'\n" << Usage();
    return 2;
}
