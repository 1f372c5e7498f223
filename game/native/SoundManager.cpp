/*
 * Fills a given world's sound service and attaches the board's sounds to that world, then forwards
 * plays and the switch to whichever world is current.
 */
#include "game/native/SoundManager.h"

#include "game/native/BoardSounds.h"
#include "game/native/GameSoundBank.h"
#include "platform/audio/SoundService.h"
#include "platform/core/World.h"

namespace tanglo {

void SoundManager::Install(World& world) {
    GameSoundBank::Fill(world.Service<SoundService>());
    BoardSounds::Attach(world);
}

void SoundManager::Play(GameSound sound) {
    if (World* world = World::Current()) world->Service<SoundService>().Play(GameSoundName(sound));
}

void SoundManager::SetEnabled(bool on) {
    if (World* world = World::Current()) world->Service<SoundService>().SetEnabled(on);
}

// With no current world, or no sound service in it, the answer is false.
bool SoundManager::Enabled() {
    World* world = World::Current();
    auto* service = world ? world->FindService<SoundService>() : nullptr;
    return service && service->enabled();
}

}  // namespace tanglo
