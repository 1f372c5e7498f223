// The level templates the game plays: the board the level room builds,
// with the decorative walls its file stores placed on it. The level room
// knows nothing of walls; the rooms above build boards through here.
#pragma once

#include <memory>
#include <vector>

#include "game/level/LevelData.h"
#include "game/level/LevelTemplate.h"

namespace tanglo {

class DecoratedLevel {
public:
    static LevelTemplate MakeTemplate(std::shared_ptr<const LevelData> data);
    static std::vector<LevelTemplate> MakeTemplates(const std::vector<LevelData>& levels);
    // The node the walls of a board hang under, a child of its root.
    static constexpr const char* WallsName = "Walls";
};

}  // namespace tanglo
