// Reads a level file, puts the walls WallFramer chooses into it and
// writes it back only when that changed its text; everything else in the
// file (comments in any object included) is kept as it was.
#pragma once

#include <filesystem>
#include <string>

namespace tanglo {

class LevelChecker;

class WallFile {
public:
    struct Outcome {
        bool changed = false;     // the file's text differs (or would) from before
        bool loadFailed = false;  // the file did not load as a level
        std::string error;
        std::string note;
    };
    // The new text of the file, or an error; `write` puts it on disk. The
    // checker's game shows where the screens' controls lie over the board.
    static Outcome Frame(const std::filesystem::path& file, bool write, LevelChecker& checker);
    // The file's text with these walls stored (the walls entry goes after
    // the pieces, before the tutorial and the solution).
    static std::string WithWalls(const std::string& text, const std::string& file,
                                 const std::string& wallsJson);
};

}  // namespace tanglo
