// What the page's test hook reads: the game state, the level index and
// where the ropes' knobs and the sockets are, in the page's CSS pixels, so
// a script can drag a rope with real touch events. Read-only.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

class WebState {
public:
    // The canvas's size in CSS pixels and in drawing pixels.
    static nlohmann::json Read(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
};

}  // namespace tanglo
