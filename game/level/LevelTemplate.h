// One authored board as the level manager keeps it: the checked record and
// the builder that makes its nodes. The level room makes them; the flow
// room chooses among them.
#pragma once

#include <memory>
#include <string>

#include "platform/core/World.h"

namespace tanglo {

struct LevelData;

struct LevelTemplate {
    std::string name;
    std::shared_ptr<const LevelData> data;
    Template build;
};

}  // namespace tanglo
