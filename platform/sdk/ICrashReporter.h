// The crash-reporting service as the game starts it: debug mode first, then
// start with the build's application id, then capture of unhandled
// exceptions.
#pragma once

#include <string>

namespace tanglo {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetDebug(bool debug) = 0;
    virtual void Start(const std::string& appId) = 0;
    virtual void EnableExceptionCapture() = 0;
};

}  // namespace tanglo
