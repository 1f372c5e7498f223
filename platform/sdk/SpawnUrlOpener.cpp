#include "platform/sdk/SpawnUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Debug.h"

extern char** environ;

namespace tanglo {

SpawnUrlOpener::SpawnUrlOpener(std::string program) : _program(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() {
    // A handler that is still running (a browser that kept the terminal)
    // is left to finish on its own rather than holding up the exit.
    ReapFinished();
}

void SpawnUrlOpener::ReapFinished() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

std::vector<int> SpawnUrlOpener::WaitForChildren() {
    std::vector<int> codes;
    for (pid_t pid : _children) {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        codes.push_back(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    _children.clear();
    return codes;
}

bool SpawnUrlOpener::Launch(const std::string& url) {
    ReapFinished();
    // The argument vector is the whole interface: program name, the address
    // as one element, nothing else.
    std::string arg0 = _program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build opens tabs instead.
    (void)argv;
    int err = ENOSYS;
#else
    int err = ::posix_spawnp(&pid, _program.c_str(), nullptr, nullptr, argv, environ);
#endif
    if (err != 0) {
        Debug::LogWarning("Cannot open " + url + ": starting " + _program +
                          " failed: " + std::strerror(err));
        return false;
    }
    _children.push_back(pid);
    return true;
}

}  // namespace tanglo
