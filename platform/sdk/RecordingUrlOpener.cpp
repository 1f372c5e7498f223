/*
 * Keeps each launched address, reports it if there is an event list, and answers true although
 * nothing was started.
 */
#include "platform/sdk/RecordingUrlOpener.h"

#include <nlohmann/json.hpp>

namespace tanglo {

RecordingUrlOpener::RecordingUrlOpener(std::shared_ptr<SdkEvents> events)
    : _events(std::move(events)) {}

bool RecordingUrlOpener::Launch(const std::string& url) {
    _opened.push_back(url);
    if (_events) _events->Record({{"sdk", "system"}, {"type", "openUrl"}, {"url", url}});
    return true;
}

}  // namespace tanglo
