// Reads authored level files (assets/levels/NNN.json) into checked LevelData
// records. A bad file is rejected with an AssetError naming the file, the
// field and what is wrong; nothing here crashes on bad input.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/level/LevelData.h"
#include "platform/core/Assets/AssetError.h"

namespace tanglo {

// Limits a board must keep; the builder and the ropes rely on them.
struct LevelLimits {
    static constexpr int MinRings = 1;
    static constexpr int MaxRings = 8;
    // The navigation stand-off lies strictly between these.
    static constexpr float MinStandOff = 0.f;
    static constexpr float MaxStandOff = 0.1f;
    // Polygons with less area than this are treated as flat.
    static constexpr float MinPolygonArea = 1e-6f;
};

// `file` only names the source in messages (and goes into LevelData::file).
// Throws AssetError.
LevelData ParseLevel(const nlohmann::json& j, const std::string& file);
// Throws AssetError for an unreadable file, bad JSON or a bad board.
LevelData LoadLevelFile(const std::filesystem::path& path);
// Every *.json directly in `dir`, in file-name order. Throws AssetError for
// a missing folder or the first bad file.
std::vector<LevelData> LoadAllLevels(const std::filesystem::path& dir);

// Why a polygon cannot be a board piece's outline ("polygon crosses itself",
// ...), or empty when it is usable. Shared with tools that author boards.
std::string PolygonProblem(const std::vector<Vector2>& polygon);

}  // namespace tanglo
