// Whether this launch is a developer build: set at compile time by the
// TANGLO_DEVELOPER_BUILD option, and forced on for one run by
// `tanglo --debug` or the sim's "start". Kept per world, so each launch
// decides afresh.
#pragma once

#include "platform/core/World.h"

namespace tanglo {

class InstallMode : public WorldService {
public:
    static constexpr bool BuiltAsDeveloper = TANGLO_DEVELOPER_BUILD != 0;

    explicit InstallMode(World&) {}

    bool IsDeveloperBuild() const { return _developerBuild; }
    // For this world only; a new launch starts from the build's own mode.
    void SetDeveloperBuild(bool developer) { _developerBuild = developer; }

private:
    bool _developerBuild = BuiltAsDeveloper;
};

}  // namespace tanglo
