// The desktop program's command line: which mode to run (play in a window,
// the JSON sim, the headless demo, a screenshot) and its settings, checked
// in full before anything starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tanglo {

struct DesktopOptions {
    enum class Mode { Play, Sim, Demo, Screenshot, LevelSheet, Help };

    Mode mode = Mode::Play;
    // Where preferences and event logs live instead of the user data folder.
    std::optional<std::filesystem::path> dataDir;
    // Start as a fresh install (the old preferences are kept aside).
    bool reset = false;
    // Quit once this many frames have been drawn (start-up timing); 0 plays on.
    int quitAfterFrames = 0;
    // Decide as a developer build does for this run: the debug console is
    // there from the start (F1 or backquote shows it).
    bool debug = false;
    std::filesystem::path screenshot;
    std::optional<std::filesystem::path> script;
    // The level sheet's first page, and the boards it shows.
    std::filesystem::path levelSheet;
    std::filesystem::path levels = "assets/levels";

    static const char* Usage();

    // The options, or none with the reason in `error`.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args,
                                               std::string& error);
};

}  // namespace tanglo
