// The scene the game starts in: the boot loader with its logo and progress
// bar, and the game manager with the managers it holds for the whole run.
// Registered as a scene builder.
#pragma once

#include "platform/core/World.h"

namespace tanglo {

class GameManager;

class BootScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr const char* SceneName = "Boot";
    static constexpr const char* LoaderName = "CorvelLoader";
    static constexpr const char* ManagerName = "GameManager";

    // Registers this scene and the game scene it loads.
    static void Register(World& world);
    static void Build(World& world, Scene& scene);
    // The game manager and the managers it holds for the whole run, on one
    // node; the game scene makes the same set when it is loaded on its own.
    static GameManager& BuildManagers(World& world);
};

}  // namespace tanglo
