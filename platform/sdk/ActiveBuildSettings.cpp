/*
 * Loads the build settings on first request; later calls return the same stored object, which Set
 * overwrites in place.
 */
#include "platform/sdk/ActiveBuildSettings.h"

#include "platform/sdk/InstallMode.h"

namespace tanglo {

const BuildSettings& ActiveBuildSettings::Get() {
    if (!_settings)
        _settings = BuildSettings::LoadOrEmpty(BuildSettings::DefaultPath(),
                                               !_world.Service<InstallMode>().IsDeveloperBuild());
    return *_settings;
}

}  // namespace tanglo
