/*
 * Ties board hooks and UI clicks to sounds, each listener only naming a GameSound for SoundManager
 * to play. Attach it once per world, since nothing here checks for listeners already added.
 */
#include "game/native/BoardSounds.h"

#include "game/native/SoundManager.h"
#include "game/rope/BoardHooks.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo {

void BoardSounds::Attach(World& world) {
    BoardHooks& hooks = world.Service<BoardHooks>();
    hooks.RopePickedUp.AddListener([] { SoundManager::Play(GameSound::PickUp); });
    // The hook passes an int, which the sound has no use for.
    hooks.RopeWrapped.AddListener([](int) { SoundManager::Play(GameSound::Wrap); });
    hooks.RopeUnwound.AddListener([](int) { SoundManager::Play(GameSound::Unwind); });
    hooks.RopeTurnedRed.AddListener([] { SoundManager::Play(GameSound::Red); });
    hooks.RopePinned.AddListener([] { SoundManager::Play(GameSound::Snap); });
    hooks.WallPinSatisfied.AddListener([] { SoundManager::Play(GameSound::Pin); });
    world.Service<UIEventSystem>().ControlClicked.AddListener(
        [] { SoundManager::Play(GameSound::Tap); });
}

}  // namespace tanglo
