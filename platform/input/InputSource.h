// Where touches come from: the desktop window, the phone, or a script.
// The input service polls its source once at the start of every frame.
#pragma once

#include "platform/input/InputFrame.h"

namespace tanglo {

class InputSource {
public:
    virtual ~InputSource() = default;
    // What this frame sees; called exactly once per frame.
    virtual InputFrame Poll() = 0;
    // A text field took or lost focus: a phone raises or drops its
    // keyboard, the desktop starts or stops text input (and the IME).
    virtual void SetTextInputActive(bool /*active*/) {}
};

}  // namespace tanglo
