// What the running program is: its version and the platform it runs on,
// as a log header or a bug report names them.
#pragma once

#include <string>

namespace tanglo {

class Application {
public:
    // The project's version, "0.1.0".
    static std::string version() { return TANGLO_APP_VERSION; }
    // "Android", "WebGL", "Linux", "Windows", "macOS" or "Unknown".
    static std::string platform() {
#if defined(__ANDROID__)
        return "Android";
#elif defined(__EMSCRIPTEN__)
        return "WebGL";
#elif defined(__linux__)
        return "Linux";
#elif defined(_WIN32)
        return "Windows";
#elif defined(__APPLE__)
        return "macOS";
#else
        return "Unknown";
#endif
    }
};

}  // namespace tanglo
