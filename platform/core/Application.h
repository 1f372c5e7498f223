// The running program as game code sees it: asking it to quit (the loop
// that runs the world ends after the frame, saving what it saves on any
// way out), its version, the platform and the device's model name, as a
// log header or a bug report names them.
#pragma once

#include <string>

#include "platform/core/World.h"

namespace tanglo {

class Application {
public:
    // Asks the current world's program to end after this frame; ignored
    // without a world.
    static void Quit();
    static bool QuitRequested(const World& world);

    // The build's version ("1.0.0").
    static std::string Version();
    static std::string version() { return Version(); }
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
    // What the device calls itself: the phone's model, or on the desktop
    // the system and machine ("Linux x86_64").
    static std::string DeviceModel();
};

}  // namespace tanglo
