/*
 * Creates the analytics node and hands back a task that is already completed or failed when Run
 * returns.
 */
#include "game/analytics/AnalyticsLoader.h"

#include <exception>

#include "game/analytics/Analytics.h"
#include "platform/core/World.h"

namespace tanglo {

LoaderTaskPtr AnalyticsLoader::Run() {
    auto task = std::make_shared<LoaderTask>();
    World* world = _world ? _world : World::Current();
    if (!world) {
        task->Fail("AnalyticsLoader: no world to create the Analytics object in");
        return task;
    }
    try {
        world->CreateNode(NodeName).AddComponent<Analytics>();
        // Reached only once the component exists; a standard exception from either creation step
        // becomes the failure text.
        task->Complete();
    } catch (const std::exception& e) {
        task->Fail(std::string("AnalyticsLoader: ") + e.what());
    }
    return task;
}

}  // namespace tanglo
