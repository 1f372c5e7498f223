#include "platform/backend/web/BrowserUrlOpener.h"

#include <emscripten.h>

// noopener keeps the new page from reaching back into the game's tab. With
// it browsers hand back null even when the tab opened, so only a refusal
// by exception counts as a failure.
// clang-format off
EM_JS(int, tanglo_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace tanglo {

bool BrowserUrlOpener::Launch(const std::string& url) {
    return tanglo_open_tab(url.c_str()) != 0;
}

}  // namespace tanglo
