// The analytics service on desktop and headless runs: every event is
// appended to analytics-events.jsonl in the user data directory and put on
// the shared SDK event list, so what the game reports can be read back.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/sdk/IAnalyticsService.h"
#include "platform/sdk/JsonLinesLog.h"
#include "platform/sdk/SdkEvents.h"

namespace tanglo {

class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* EventLogName = "analytics-events.jsonl";

    // No directory keeps events in memory only; no event list makes one.
    explicit LocalAnalyticsService(std::optional<std::filesystem::path> logDirectory = std::nullopt,
                                   std::shared_ptr<SdkEvents> events = nullptr);

    using IAnalyticsService::ProgressionEvent;

    // Once per run; a second call is noted and changes nothing.
    void Initialize() override;
    // Events before Initialize are kept all the same (nothing is lost) and
    // the first one is noted in the log as a start-up ordering slip.
    void CustomEvent(const std::string& eventId) override;
    // A level name after an empty one, or an empty first name, is refused
    // with a warning: the service would file it under the wrong level.
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02,
                          const std::string& progression03) override;

    bool initialized() const { return _initialized; }
    const std::shared_ptr<SdkEvents>& events() const { return _events; }
    const JsonLinesLog* eventLog() const { return _log.get(); }

private:
    void Send(nlohmann::json event);

    std::shared_ptr<SdkEvents> _events;
    std::unique_ptr<JsonLinesLog> _log;
    bool _initialized = false;
    bool _warnedEarly = false;
};

}  // namespace tanglo
