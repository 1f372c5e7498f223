// The game scene's door to the publisher's rewarded videos and exit dialog:
// plays a rewarded placement and tells the caller whether it was watched,
// tells the player when none is ready, turns the back key into the exit
// path, and keeps small integer marks in the preference store.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class OltrixMgr : public Component {
public:
    static constexpr const char* NotReadyInfo = "Ad is not ready yet. Try again later.";

    using VideoCallback = std::function<void(bool finished)>;

    // The current world's live instance; set when the component is created.
    struct InstanceTag {};
    static inline const WorldRef<OltrixMgr, InstanceTag> instance{};

    // Shows the start screen's debug button and puts crash reporting into
    // debug mode. Authored; release scenes turn it off.
    bool enableDebug = true;

    // Plays rewarded placement `name`. The callback hears true only for a
    // video watched to the end; a video that is not ready tells the player
    // so and answers false at once.
    static void WatchVideo(const std::string& name, VideoCallback callback);
    // Whether the int stored under `key` (default -1) equals `value`.
    static bool HasCached(const std::string& key, int value);
    static void Cache(const std::string& key, int value);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace tanglo
