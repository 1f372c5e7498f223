/*
 * Reads and writes localStorage through two JavaScript functions that return text as C strings
 * from `_malloc`, which the C++ methods copy and then free. A null pointer means no value or a
 * failure when reading, but success when writing.
 */
#include "platform/backend/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, tanglo_storage_read, (const char* name), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(name));
        // Only null counts as absent; a stored empty string still comes back as a one-byte buffer,
        // so Read returns an empty text, not nullopt.
        if (v === null) return 0;
        // The byte length leaves out the ending zero: "é" is 2 bytes, so 3 are allocated.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

// Null on success, else the browser's reason (to be freed).
EM_JS(char*, tanglo_storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        var msg = String(e && e.name ? e.name + ": " + e.message : e);
        var n = lengthBytesUTF8(msg) + 1;
        var p = _malloc(n);
        stringToUTF8(msg, p, n);
        return p;
    }
});
// clang-format on

namespace tanglo {

std::optional<std::string> BrowserStorage::Read(const std::string& name) const {
    char* p = tanglo_storage_read(name.c_str());
    if (!p) return std::nullopt;
    std::string text(p);
    std::free(p);
    return text;
}

bool BrowserStorage::Write(const std::string& name, const std::string& text, std::string& why) {
    char* p = tanglo_storage_write(name.c_str(), text.c_str());
    if (!p) return true;
    why = p;
    std::free(p);
    return false;
}

}  // namespace tanglo
