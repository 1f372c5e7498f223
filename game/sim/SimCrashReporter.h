// The crash service as the sim runs it: it remembers how the game started
// it but installs no signal handlers and writes no files, since a sim is a
// guest in someone else's process (a test runner, a tool).
#pragma once

#include <string>

#include "platform/sdk/ICrashReporter.h"

namespace tanglo {

class SimCrashReporter : public ICrashReporter {
public:
    void SetDebug(bool debug) override { _debug = debug; }
    void Start(const std::string& appId) override {
        _started = true;
        _appId = appId;
    }
    void EnableExceptionCapture() override { _capturing = _started; }

    bool debug() const { return _debug; }
    bool started() const { return _started; }
    bool capturing() const { return _capturing; }
    const std::string& appId() const { return _appId; }

private:
    bool _debug = false;
    bool _started = false;
    bool _capturing = false;
    std::string _appId;
};

}  // namespace tanglo
