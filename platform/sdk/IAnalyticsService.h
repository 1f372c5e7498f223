// The analytics service as the game reports to it: initialise once, then
// custom events identified by one colon-separated id, and progression
// events with a status and the level's name (up to three nested names,
// most general first; the game uses one).
#pragma once

#include <string>

#include "platform/sdk/ProgressionStatus.h"

namespace tanglo {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void CustomEvent(const std::string& eventId) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02,
                                  const std::string& progression03) = 0;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
        ProgressionEvent(status, progression01, "", "");
    }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02) {
        ProgressionEvent(status, progression01, progression02, "");
    }
};

}  // namespace tanglo
