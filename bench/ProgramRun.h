// Starting the real game program from a benchmark: spawn it with arguments
// and extra environment, wait for it, read the CPU it has used so far.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tanglo::bench {

class ProgramRun {
public:
    // Starts `program` with `args`; `env` entries ("NAME=value") are added to
    // this process's environment. Output goes to /dev/null.
    ProgramRun(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env = {}) {
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        envs.insert(envs.end(), env.begin(), env.end());
        std::vector<char*> argv, envp;
        std::string prog = program;
        argv.push_back(prog.data());
        std::vector<std::string> argsCopy = args;
        for (auto& a : argsCopy) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        _start = std::chrono::steady_clock::now();
        if (posix_spawn(&_pid, prog.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun() {
        if (_pid > 0 && !_done) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return _pid > 0; }
    // Waits for the exit; the exit code, or -1 when it did not exit normally.
    int Wait() {
        if (_pid <= 0) return -1;
        if (!_done) {
            int status = 0;
            rusage usage{};
            wait4(_pid, &status, 0, &usage);
            auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
            _childCpu = secs(usage.ru_utime) + secs(usage.ru_stime);
            _done = true;
            _end = std::chrono::steady_clock::now();
            _code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return _code;
    }
    void Terminate() {
        if (_pid > 0 && !_done) kill(_pid, SIGTERM);
    }
    // CPU seconds the whole run took, once it has exited.
    double ChildCpuSeconds() const { return _childCpu; }
    double Seconds() const { return std::chrono::duration<double>(_end - _start).count(); }
    // User plus system CPU seconds of the process and all its threads.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
        std::string line;
        std::getline(in, line);
        auto close = line.rfind(')');
        if (close == std::string::npos) return -1;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        // Fields after the name start at 3 (state); utime is 14, stime 15.
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t _pid = -1;
    bool _done = false;
    int _code = -1;
    double _childCpu = 0;
    std::chrono::steady_clock::time_point _start, _end;
};

// A fresh folder under the system's temporary one.
inline std::string TempFolder(const std::string& stem) {
    std::string pattern = "/tmp/" + stem + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return made ? made : "";
}

inline bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

}  // namespace tanglo::bench
