// Whether the board shows its colour symbols and rope bands, per world.
// The settings set it from the player's preference; a bare board (tools,
// tests) has none and shows colours only.
#pragma once

#include "platform/core/World.h"

namespace tanglo {

class SymbolMode : public WorldService {
public:
    explicit SymbolMode(World&) {}

    bool Shown = false;
};

inline bool SymbolsShown(const World& world) {
    const SymbolMode* mode = world.FindService<SymbolMode>();
    return mode && mode->Shown;
}

}  // namespace tanglo
