// A short buzz through navigator.vibrate, on the browsers that have it
// (Android ones); elsewhere nothing happens.
#pragma once

namespace tanglo {

class BrowserHaptics {
public:
    static constexpr int PulseMilliseconds = 20;
    // False when the browser has no vibration or refused it.
    static bool Vibrate(int milliseconds = PulseMilliseconds);
};

}  // namespace tanglo
