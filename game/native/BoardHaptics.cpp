/*
 * Ties three board hooks to vibrations. Attach it once per world, as it neither removes listeners
 * nor checks for ones already added.
 */
#include "game/native/BoardHaptics.h"

#include "game/native/TapticManager.h"
#include "game/rope/BoardHooks.h"

namespace tanglo {

void BoardHaptics::Attach(World& world) {
    BoardHooks& hooks = world.Service<BoardHooks>();
    hooks.SocketLit.AddListener([] { TapticManager::Impact(ImpactFeedback::Light); });
    hooks.RopePinned.AddListener([] { TapticManager::Impact(ImpactFeedback::Medium); });
    hooks.WallPinSatisfied.AddListener([] { TapticManager::Selection(); });
}

}  // namespace tanglo
