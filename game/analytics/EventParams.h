// The parameters of one analytics event: string keys to int or string
// values, kept in insertion order because the event id lists the values in
// that order.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tanglo {

using EventValue = std::variant<int, std::string>;

class EventParams {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries);

    // An existing key keeps its place; a new one goes last.
    void Set(const std::string& key, EventValue value);
    const EventValue* Find(const std::string& key) const;

    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    // Ints in decimal, strings as they are.
    static std::string Text(const EventValue& value);

    bool operator==(const EventParams&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace tanglo
