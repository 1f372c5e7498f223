/*
 * Asks the browser to vibrate through a small JavaScript function; a missing API, a refusal and an
 * exception all come back as 0, hence false.
 */
#include "platform/backend/web/BrowserHaptics.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, tanglo_vibrate, (int ms), {
    try {
        if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace tanglo {

bool BrowserHaptics::Vibrate(int milliseconds) {
    return tanglo_vibrate(milliseconds) != 0;
}

}  // namespace tanglo
