// A list of listeners that a widget invokes (a button's click, a toggle's new
// value). Listeners may add or remove listeners while the event is running;
// the change applies from the next invocation.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tanglo {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    // Returns an id for RemoveListener.
    ListenerId AddListener(Listener l) {
        _listeners.push_back({++_nextId, std::move(l)});
        return _nextId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        // Copy: a listener may change the list (or destroy the widget).
        auto snapshot = _listeners;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace tanglo
