// Everything an input source reports for one frame: the touches, whether
// the back key went down, the fingers the source itself knows to be over
// the UI (scripted runs without a UI layer), and the frame's typing.
#pragma once

#include <string>
#include <vector>

#include "platform/input/TextEdit.h"
#include "platform/input/Touch.h"

namespace tanglo {

struct InputFrame {
    std::vector<Touch> touches;
    std::vector<int> fingersOverUI;
    bool backKeyDown = false;
    // Typing since the last frame, in order, for the focused text field.
    std::vector<TextEdit> textEdits;
    // What the IME is composing and has not committed yet ("" when
    // nothing is); shown at the caret, never part of the field's text.
    std::string composition;
};

}  // namespace tanglo
