// The boot loader's analytics step: makes the "Analytics" object while the
// game scene loads, so that the component exists (and has sent anything
// queued before it) by the time GameManager initialises it.
#pragma once

#include "platform/routine/ICorvelLoaderProcess.h"

namespace tanglo {

class World;

class AnalyticsLoader : public ICorvelLoaderProcess {
public:
    static constexpr const char* NodeName = "Analytics";

    // Null means the current world when the step runs.
    explicit AnalyticsLoader(World* world = nullptr) : _world(world) {}

    // Finished within the call; failed, with the reason, when the object
    // cannot be made.
    LoaderTaskPtr Run() override;

private:
    World* _world;
};

}  // namespace tanglo
