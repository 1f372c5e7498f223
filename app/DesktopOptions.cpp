/*
 * Turns the argument list into one checked set of options, or a single message saying why it
 * cannot. Help, sim and demo are recognised by the first word and settled at once; everything else
 * goes through a loop that reads one option at a time. Which options may go together is judged
 * only after that loop, so their order on the command line does not matter. Nothing here touches
 * the disk: whether a named file or folder exists is left to the code that uses it.
 */
#include "app/DesktopOptions.h"

#include <stdexcept>

namespace tanglo {

// One string literal, joined from its pieces and valid for the whole run, so the caller frees
// nothing. Parse does not read it: an option added there must be described here by hand.
const char* DesktopOptions::Usage() {
    return "usage: tanglo [--data-dir DIR] [--reset] [--debug] [--quit-after-frames N]\n"
           "       tanglo --screenshot OUT.png [--script FILE.jsonl]\n"
           "       tanglo --level-sheet OUT.png [--levels DIR]\n"
           "       tanglo sim [--data-dir DIR] | demo | --help\n"
           "  (no argument)        play in a window; the mouse is the finger, Esc is back\n"
           "  --data-dir DIR       keep preferences and event logs in DIR instead of\n"
           "                       $XDG_DATA_HOME/tanglo (or ~/.local/share/tanglo)\n"
           "  --reset              start as a fresh install; the old preferences file is\n"
           "                       kept beside the new one with a timestamp\n"
           "  --quit-after-frames N quit once N frames have been drawn (to time the start)\n"
           "  --debug              run as a developer build this once: the debug console\n"
           "                       is added at start; F1, backquote or a three-finger tap\n"
           "                       shows and hides it (type help there for its commands)\n"
           "  --screenshot OUT.png run the sim commands of --script (one JSON command per\n"
           "                       line, as `tanglo sim` reads them; blank lines and lines\n"
           "                       starting with # are skipped) on the real renderer,\n"
           "                       offscreen, and write the final frame; no display needed\n"
           "  --level-sheet OUT.png draw every board of --levels DIR (assets/levels) on the\n"
           "                       real renderer, offscreen, as a player first sees it, in\n"
           "                       pages of thumbnails with number and name (OUT.png,\n"
           "                       OUT-2.png, ...)\n"
           "  sim                  read JSON commands on stdin, one per line, and answer each\n"
           "                       with one JSON line on stdout (see docs/levels.md); with\n"
           "                       --data-dir the game's preferences live in DIR/prefs.json\n"
           "                       and are saved at the end of every frame that changed one\n"
           "  demo                 play every board in assets/levels headless with its\n"
           "                       stored solution and print what happened\n"
           "  --help               show this text\n"
           "environment:\n"
           "  TANGLO_ASSETS=DIR    read the game's assets (levels, skins, theme, texts,\n"
           "                       settings) from DIR instead of the source tree's assets\n"
           "                       folder (else ./assets, else assets beside the program)\n";
}

// Stops at the first problem found. `error` is written only on failure and keeps its old content
// on success, so callers should go by the returned optional.
std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions o;
    // Lets each check set the message and return "no options" in one statement.
    auto fail = [&](std::string why) -> std::optional<DesktopOptions> {
        error = std::move(why);
        return std::nullopt;
    };
    // Help counts only when it stands alone; next to other arguments it ends up in the loop below
    // as an unknown one.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        o.mode = Mode::Help;
        return o;
    }
    // The mode word must come first: in "--debug sim" the loop below meets "sim" and refuses it.
    if (!args.empty() && args[0] == "sim") {
        o.mode = Mode::Sim;
        if (args.size() == 1) return o;
        if (args.size() == 3 && args[1] == "--data-dir" && !args[2].empty()) {
            o.dataDir = args[2];
            return o;
        }
        return fail("`sim` takes only --data-dir DIR");
    }
    if (!args.empty() && args[0] == "demo") {
        if (args.size() > 1) return fail("`demo` takes no further arguments");
        o.mode = Mode::Demo;
        return o;
    }
    // These paths are not optionals, and `levels` has a default, so their values cannot tell
    // whether the option was given. The flags can; `dataDir` and `script` tell by being set.
    bool screenshot = false, sheet = false, levels = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` onto it, so the loop's own step then passes over
        // it. A missing or empty argument gives none and leaves `i` alone. The word is taken as it
        // stands, even when it begins with dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        if (a == "--data-dir") {
            auto v = value();
            if (!v) return fail("--data-dir needs a folder");
            if (o.dataDir) return fail("--data-dir given twice");
            o.dataDir = *v;
        } else if (a == "--reset") {
            o.reset = true;
        } else if (a == "--quit-after-frames") {
            auto v = value();
            if (!v) return fail("--quit-after-frames needs a number of frames");
            // std::stoi stops quietly at the first character that is no digit, so the count of
            // characters it used is compared with the whole length: "12x" uses 2 of 3 and is
            // refused. Text without a number, or one too big for int, throws; `used` is then 0,
            // which cannot match because the value is never empty.
            size_t used = 0;
            int n = 0;
            try {
                n = std::stoi(*v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Zero is refused because in the options it means playing on without a limit.
            if (used != v->size() || n < 1)
                return fail("--quit-after-frames needs a whole number of frames from 1 up, not \"" +
                            *v + "\"");
            o.quitAfterFrames = n;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--screenshot") {
            auto v = value();
            if (!v) return fail("--screenshot needs a file name to write");
            if (screenshot) return fail("--screenshot given twice");
            o.screenshot = *v;
            screenshot = true;
        } else if (a == "--level-sheet") {
            auto v = value();
            if (!v) return fail("--level-sheet needs a file name to write");
            if (sheet) return fail("--level-sheet given twice");
            o.levelSheet = *v;
            sheet = true;
        } else if (a == "--levels") {
            auto v = value();
            if (!v) return fail("--levels needs a folder of level files");
            if (levels) return fail("--levels given twice");
            o.levels = *v;
            levels = true;
        } else if (a == "--script") {
            auto v = value();
            if (!v) return fail("--script needs a file of sim commands");
            if (o.script) return fail("--script given twice");
            o.script = *v;
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    // Checked after the loop, so "--script" may come before "--screenshot".
    if (o.script && !screenshot) return fail("--script goes with --screenshot");
    if (levels && !sheet) return fail("--levels goes with --level-sheet");
    // A script cannot slip through here: without a screenshot it was refused above, and with one
    // the next check refuses it.
    if (sheet) {
        if (screenshot) return fail("--level-sheet and --screenshot are two runs");
        // A frame count other than 0 can only have come from the command line, so no extra flag is
        // needed for it.
        if (o.dataDir || o.reset || o.quitAfterFrames || o.debug)
            return fail("--level-sheet draws the boards of a fresh game and keeps nothing");
        o.mode = Mode::LevelSheet;
        return o;
    }
    if (screenshot) {
        if (o.dataDir || o.reset || o.quitAfterFrames)
            return fail(
                "--data-dir, --reset and --quit-after-frames are for playing; a screenshot "
                "keeps nothing");
        // Kept apart from the check above because a script has its own way to ask for a debug
        // start, which the message can name.
        if (o.debug)
            return fail(
                "--debug is for playing; a screenshot script starts with "
                "{\"cmd\":\"start\",\"debug\":true} instead");
        o.mode = Mode::Screenshot;
    }
    // With neither picture option given the mode is still Play, so an empty command line opens the
    // game with its defaults.
    return o;
}

}  // namespace tanglo
