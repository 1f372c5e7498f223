// The desktop opener until the window layer brings its own: starts the
// desktop's URL handler (xdg-open) with the address as its one argument,
// straight through posix_spawn, never through a shell, so nothing in the
// address is ever read as a command.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/sdk/IUrlOpener.h"

namespace tanglo {

class SpawnUrlOpener : public IUrlOpener {
public:
    // `program` is looked up on PATH unless it holds a slash.
    explicit SpawnUrlOpener(std::string program = "xdg-open");
    ~SpawnUrlOpener() override;

    const std::string& program() const { return _program; }
    // Handlers still running (not yet reaped).
    size_t runningCount() const { return _children.size(); }
    // Waits for every handler started so far; their exit codes in start
    // order (-1 for one killed by a signal or lost).
    std::vector<int> WaitForChildren();

protected:
    bool Launch(const std::string& url) override;

private:
    // Collects handlers that have finished, so none lingers as a zombie.
    void ReapFinished();

    std::string _program;
    std::vector<pid_t> _children;
};

}  // namespace tanglo
