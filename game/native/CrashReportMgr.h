// Starts crash reporting when the game scene starts: debug mode as the
// publisher layer's debug switch says, the build's application id, then the
// capture of unhandled exceptions.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace tanglo {

class CrashReportMgr : public Component {
public:
    // The crash service's application id. Left unset, it is read from the
    // build settings; it is never compiled in.
    std::optional<std::string> CrashReportAppId;

protected:
    void Awake() override;
};

}  // namespace tanglo
