/*
 * Keeps one event's parameters in a plain list searched from the front, so lookups are linear and
 * values stay in insertion order.
 */
#include "game/analytics/EventParams.h"

namespace tanglo {

EventParams::EventParams(std::initializer_list<Entry> entries) {
    // Going through Set makes a repeated key keep its first place but take its last value.
    for (const auto& [key, value] : entries) Set(key, value);
}

void EventParams::Set(const std::string& key, EventValue value) {
    for (auto& entry : _entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    _entries.emplace_back(key, std::move(value));
}

const EventValue* EventParams::Find(const std::string& key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string EventParams::Text(const EventValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    return std::get<std::string>(value);
}

}  // namespace tanglo
