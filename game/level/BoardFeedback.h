// The board's tactile moments (a socket lighting up under the knob, a rope
// pinned, a wall pin satisfied), told upward to whoever answers them: the
// haptics subscribe from the native room, which the board may not include.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/World.h"

namespace tanglo {

class BoardFeedback : public WorldService {
public:
    enum class Kind { Snap, Pin, CorrectTouch };
    using Listener = std::function<void(Kind)>;

    explicit BoardFeedback(World&) {}

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void Raise(Kind kind) const;
    // Raises it in the world when anyone listens there; a board built
    // without listeners (tools, most tests) stays quiet.
    static void Raise(World& world, Kind kind);

private:
    std::vector<Listener> _listeners;
};

}  // namespace tanglo
