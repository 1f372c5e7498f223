// Writes a board record back out as a level file, laid out the way boards
// are authored by hand: one piece per line, numbers rounded to what an
// author would type. The checker feeds these to the sim; the generator
// writes them to disk.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/level/LevelData.h"

namespace tanglo {

// Numbers keep this many decimals; finer than any rope step (0.03) and
// still readable.
inline constexpr int LevelWriterDecimals = 4;

// The record as a level object the loader accepts; `comment` is left out
// when empty. Fields that hold their default are still written, so a file
// says everything about its board. `exact` keeps every number as the record
// holds it (for the sim, which must play the very board that was loaded)
// instead of rounding it for people.
nlohmann::ordered_json LevelToJson(const LevelData& level, const std::string& comment = "",
                                   bool exact = false);

// The walls as a level file stores them.
nlohmann::ordered_json WallsToJson(const std::vector<WallData>& walls, bool exact = false);

// The text of a level file (ending in a newline).
std::string FormatLevelJson(const nlohmann::ordered_json& level);

}  // namespace tanglo
