#include "platform/core/Application.h"

#include <sys/utsname.h>

namespace tanglo {

namespace {

// The quit request lives in the world it was made in, so a second game in
// the same process (the sim's relaunch, tests) starts without one.
struct QuitRequest : WorldService {
    explicit QuitRequest(World&) {}
};

}  // namespace

void Application::Quit() {
    if (World* w = World::Current()) w->Service<QuitRequest>();
}

bool Application::QuitRequested(const World& world) {
    return world.FindService<QuitRequest>() != nullptr;
}

std::string Application::Version() {
#ifdef TANGLO_APP_VERSION
    return TANGLO_APP_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Application::DeviceModel() {
    struct utsname u {};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.machine;
}

}  // namespace tanglo
