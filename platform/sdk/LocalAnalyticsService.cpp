/*
 * Checks analytics events and keeps the accepted ones in two places, the optional log file and the
 * shared event list, both through Send. Refused events go straight to the list with an "error"
 * member and never reach the file. Events sent before Initialize are still kept; custom and
 * progression events share one early warning per service object.
 */
#include "platform/sdk/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace tanglo {

LocalAnalyticsService::LocalAnalyticsService(std::optional<std::filesystem::path> logDirectory,
                                             std::shared_ptr<SdkEvents> events)
    : _events(events ? std::move(events) : std::make_shared<SdkEvents>()) {
    if (logDirectory) _log = std::make_unique<JsonLinesLog>(*logDirectory / EventLogName);
}

void LocalAnalyticsService::Send(nlohmann::json event) {
    event["sdk"] = "analytics";
    // Append works on its own copy, so the "time" it adds stays out of the event recorded next.
    // The move has to come last, as the event is spent after it.
    if (_log) _log->Append(event);
    _events->Record(std::move(event));
}

void LocalAnalyticsService::Initialize() {
    if (_initialized) {
        Debug::LogWarning("Analytics service: initialised twice; the second call is ignored");
        return;
    }
    _initialized = true;
    Send({{"type", "initialize"}});
}

void LocalAnalyticsService::CustomEvent(const std::string& eventId) {
    if (eventId.empty()) {
        Debug::LogWarning("Analytics service: a custom event needs an id");
        _events->Record({{"sdk", "analytics"}, {"type", "custom"}, {"id", ""}, {"error", "no id"}});
        return;
    }
    if (!_initialized && !_warnedEarly) {
        _warnedEarly = true;
        Debug::LogWarning("Analytics service: \"" + eventId + "\" sent before Initialize");
    }
    Send({{"type", "custom"}, {"id", eventId}});
}

void LocalAnalyticsService::ProgressionEvent(ProgressionStatus status,
                                             const std::string& progression01,
                                             const std::string& progression02,
                                             const std::string& progression03) {
    nlohmann::json names = nlohmann::json::array({progression01});
    // An empty middle name is kept when a third follows, so ("a", "", "c") is reported as
    // ["a","","c"] and the gap can be seen; ("a", "", "") gives just ["a"].
    if (!progression02.empty() || !progression03.empty()) names.push_back(progression02);
    if (!progression03.empty()) names.push_back(progression03);
    // Names may stop early but not skip: ("a", "b", "") passes, while ("a", "", "c") and ("", "b",
    // "") are refused.
    bool gap = progression01.empty() || (progression02.empty() && !progression03.empty());
    if (gap) {
        Debug::LogWarning("Analytics service: progression " +
                          std::string(ProgressionStatusName(status)) +
                          " needs its level names without gaps, got " + names.dump());
        _events->Record({{"sdk", "analytics"},
                         {"type", "progression"},
                         {"status", ProgressionStatusName(status)},
                         {"progression", names},
                         {"error", "missing level name"}});
        return;
    }
    if (!_initialized && !_warnedEarly) {
        _warnedEarly = true;
        Debug::LogWarning("Analytics service: progression " + names.dump() +
                          " sent before Initialize");
    }
    Send({{"type", "progression"},
          {"status", ProgressionStatusName(status)},
          {"progression", names}});
}

}  // namespace tanglo
