// The build settings one launch runs with, kept by its world: read from the
// settings file the first time anything asks, unless the launcher (the
// desktop program, the sim's "start") has put others in first.
#pragma once

#include <optional>

#include "platform/core/World.h"
#include "platform/sdk/BuildSettings.h"

namespace tanglo {

class ActiveBuildSettings : public WorldService {
public:
    explicit ActiveBuildSettings(World& world) : _world(world) {}

    // A bad or missing file gives the empty values LoadOrEmpty gives. A
    // launch that is not a developer build reads them as shipped.
    const BuildSettings& Get();
    void Set(BuildSettings settings) { _settings = std::move(settings); }

    // The settings of `world`'s launch.
    static const BuildSettings& Of(World& world) {
        return world.Service<ActiveBuildSettings>().Get();
    }

private:
    World& _world;
    std::optional<BuildSettings> _settings;
};

}  // namespace tanglo
