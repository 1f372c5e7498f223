/*
 * Keeps a bounded queue of JSON events: Record appends at the back and, once full, drops the
 * oldest, while Drain moves everything out and Peek copies it.
 */
#include "platform/sdk/SdkEvents.h"

#include <nlohmann/json.hpp>

namespace tanglo {

// A capacity of 0 becomes 1, since Record would otherwise pop from an empty queue.
SdkEvents::SdkEvents(size_t capacity)
    : _events(std::make_unique<std::deque<nlohmann::json>>()),
      _capacity(capacity < 1 ? 1 : capacity) {}

SdkEvents::~SdkEvents() = default;

size_t SdkEvents::size() const {
    return _events->size();
}
bool SdkEvents::empty() const {
    return _events->empty();
}

void SdkEvents::Record(nlohmann::json event) {
    if (!event.is_object()) event = nlohmann::json{{"value", std::move(event)}};
    if (_events->size() >= _capacity) {
        _events->pop_front();
        ++_dropped;
    }
    _events->push_back(std::move(event));
}

std::vector<nlohmann::json> SdkEvents::Drain() {
    std::vector<nlohmann::json> out(std::make_move_iterator(_events->begin()),
                                    std::make_move_iterator(_events->end()));
    // Moving out leaves hollow elements behind, so they still have to be cleared.
    _events->clear();
    _dropped = 0;
    return out;
}

std::vector<nlohmann::json> SdkEvents::Peek() const {
    return {_events->begin(), _events->end()};
}

}  // namespace tanglo
