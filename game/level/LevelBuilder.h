// Turns a checked level record into the template that builds its board:
// the Level root with its navigation map, holes with their ropes and knobs,
// sockets with their snap areas and rings, wall pins and obstacles.
#pragma once

#include <memory>
#include <vector>

#include "game/level/LevelData.h"
#include "game/level/LevelTemplate.h"

namespace tanglo {

// Names of the nodes a board is made of, for code that looks them up.
struct LevelNodeNames {
    static constexpr const char* Visual = "Visual";
    static constexpr const char* Rope = "Rope";
    static constexpr const char* Knob = "Knob";
    static constexpr const char* Body = "Body";    // the knob's visible shape
    static constexpr const char* Mouth = "Mouth";  // the dark inside of a hole
    static constexpr const char* PinPoint = "PinPoint";
    static constexpr const char* SnapVisual = "SnapVisual";
    static constexpr const char* Circle = "Circle";
    static constexpr const char* Symbol = "Symbol";
    static constexpr const char* RopeVisual = "RopeVisual";
    static constexpr const char* RopeColliders = "RopeColliders";
};

// The template is named after the level file ("003"), or the record's name
// when it came from no file. Building never throws: a wall pin outline the
// navigation map refuses is logged and left out of the map.
LevelTemplate MakeLevelTemplate(std::shared_ptr<const LevelData> data);
std::vector<LevelTemplate> MakeLevelTemplates(const std::vector<LevelData>& levels);

}  // namespace tanglo
