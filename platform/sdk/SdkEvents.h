// Everything the game sent to the SDK stand-ins, in the order it was sent,
// as JSON objects ({"sdk":"publisher","type":"open",...}). Tests and the sim
// read and clear it with Drain; a desktop run that never drains keeps only
// the newest events, so a long session cannot grow it without bound.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

class SdkEvents {
public:
    static constexpr size_t DefaultCapacity = 10000;

    explicit SdkEvents(size_t capacity = DefaultCapacity);
    ~SdkEvents();
    SdkEvents(const SdkEvents&) = delete;
    SdkEvents& operator=(const SdkEvents&) = delete;

    // Appends one event; anything but an object is stored as {"value": it}
    // so readers can always look up "sdk" and "type".
    void Record(nlohmann::json event);
    // The events since the last drain, oldest first, and forgets them.
    std::vector<nlohmann::json> Drain();
    // The same without forgetting.
    std::vector<nlohmann::json> Peek() const;
    size_t size() const;
    bool empty() const;
    // Events thrown away since the last drain because nobody read them.
    size_t dropped() const { return _dropped; }
    size_t capacity() const { return _capacity; }

private:
    // Behind a pointer: a deque may not hold a type that is only declared,
    // and this header is seen everywhere the SDKs are.
    std::unique_ptr<std::deque<nlohmann::json>> _events;
    size_t _capacity;
    size_t _dropped = 0;
};

}  // namespace tanglo
