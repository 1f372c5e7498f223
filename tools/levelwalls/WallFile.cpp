// The file is rewritten through the same formatter levelgen writes with,
// so a board keeps one layout whoever touched it last. The write goes
// through a temporary file and a rename: a board is never left half written.
#include "tools/levelwalls/WallFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "platform/core/Assets/AssetError.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/LevelWriter.h"
#include "tools/levelcheck/WallFramer.h"

namespace tanglo {

using nlohmann::ordered_json;

// Copies the entries one by one into a new object. ordered_json keeps them in insertion order, so
// the file's own order survives; plain json would sort the keys. Text that does not parse throws,
// and Frame turns that into an error.
std::string WallFile::WithWalls(const std::string& text, const std::string& file,
                                const std::string& wallsJson) {
    ordered_json in = ordered_json::parse(text);
    ordered_json walls = ordered_json::parse(wallsJson);
    if (!in.is_object()) throw AssetError(file, "", "expected an object");
    ordered_json out = ordered_json::object();
    bool placed = false;
    for (auto it = in.begin(); it != in.end(); ++it) {
        // An old walls entry is dropped wherever it stood, so running again replaces it and never
        // adds a second one.
        if (it.key() == "walls") continue;
        // Only the first of the two keys triggers the insert: name, ropes, solution, walls becomes
        // name, ropes, walls, solution.
        if (!placed && (it.key() == "tutorial" || it.key() == "solution")) {
            out["walls"] = walls;
            placed = true;
        }
        out[it.key()] = it.value();
    }
    if (!placed) out["walls"] = walls;
    return FormatLevelJson(out);
}

WallFile::Outcome WallFile::Frame(const std::filesystem::path& path, bool write,
                                  LevelChecker& checker) {
    Outcome r;
    const std::string file = path.generic_string();
    LevelData board;
    try {
        board = LoadLevelFile(path);
    } catch (const AssetError& e) {
        r.error = e.what();
        // main exits 2 when this is set and 1 for other errors, so a board that loads but gets no
        // walls must leave it false.
        r.loadFailed = true;
        return r;
    }
    WallFramer::Result chosen = WallFramer::Choose(board, WallFramer::Covers(board, checker));
    if (!chosen.error.empty()) {
        r.error = chosen.error;
        return r;
    }
    r.note = chosen.note;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string before = buf.str();
    std::string after;
    try {
        after = WithWalls(before, file, WallsToJson(chosen.walls).dump());
    } catch (const std::exception& e) {
        r.error = e.what();
        r.loadFailed = true;
        return r;
    }
    // Compares whole texts, read as raw bytes, so a board with the right walls but a layout other
    // than the formatter's also counts as changed.
    r.changed = after != before;
    if (!r.changed || !write) return r;
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << after;
        out.flush();
        // Tested after the flush, since a full disk may show only once the buffered text goes out.
        // The stream closes at the end of this block, before the rename.
        if (!out) {
            r.error = "could not write " + tmp.generic_string();
            return r;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) r.error = "could not replace the file: " + ec.message();
    return r;
}

}  // namespace tanglo
