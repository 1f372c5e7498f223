// Everything an input source reports for one frame: the touches, whether
// the back key went down, and the fingers the source itself knows to be
// over the UI (scripted runs without a UI layer).
#pragma once

#include <vector>

#include "platform/input/Touch.h"

namespace tanglo {

struct InputFrame {
    std::vector<Touch> touches;
    std::vector<int> fingersOverUI;
    bool backKeyDown = false;
};

}  // namespace tanglo
