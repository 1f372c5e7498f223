// Whom the ad service reports back to, per world: the game, known only as
// the hooks it implements. The game manager sets it when it wakes; a world
// without one (tests of the ad layer alone) leaves it empty.
#pragma once

#include "game/ads/IAdScreens.h"
#include "game/ads/ICorvelGameHooks.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/World.h"

namespace tanglo {

class AdHooks : public WorldService {
public:
    explicit AdHooks(World&) {}

    InterfaceRef<ICorvelGameHooks> Game;
    // The screens manager, set when it wakes; empty without one.
    InterfaceRef<IAdScreens> Screens;
};

// The game's hooks in that world, or null.
inline ICorvelGameHooks* FindGameHooks(const World& world) {
    AdHooks* hooks = world.FindService<AdHooks>();
    return hooks ? hooks->Game.Get() : nullptr;
}

// The screens in that world, or null.
inline IAdScreens* FindAdScreens(const World& world) {
    AdHooks* hooks = world.FindService<AdHooks>();
    return hooks ? hooks->Screens.Get() : nullptr;
}

}  // namespace tanglo
