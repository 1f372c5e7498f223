/*
 * Turns a fatal signal, and on request an unhandled exception, into a text report. Start opens a
 * ".pending-<pid>.txt" file, prepares header and paths in the process-wide g_crash and installs
 * the signal handlers; EnableExceptionCapture then adds the terminate handler. A crash writes to
 * the open file and renames it to its "crash-" name. Stop undoes all this and removes the pending
 * file, and a later Start turns what dead runs left pending into "-unfinished" reports. One
 * reporter at a time can own g_crash.
 */
#include "platform/sdk/LocalCrashReporter.h"

#include <cxxabi.h>
// The browser's C library has no backtrace; reports there carry none.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TANGLO_HAS_BACKTRACE 1
#endif
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/sdk/BuildSettings.h"

namespace tanglo {

namespace fs = std::filesystem;

namespace {

// A signal's position here is also its slot in CrashState::previous. A signal added here needs a
// case in SignalName too, or its report just says "signal".
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
#ifdef TANGLO_HAS_BACKTRACE
constexpr int kMaxFrames = 64;
#endif

// Everything the handlers touch, set up before they are installed so a
// crash needs no allocation, no locks and no formatting library.
struct CrashState {
    // Set while a reporter is started; Start refuses any other reporter until Stop clears it.
    LocalCrashReporter* owner = nullptr;
    // Open from Start to Stop, as the handlers write to it without opening anything. At -1 they
    // write no report and only pass the crash on.
    int fd = -1;
    // Plain arrays rather than std::string or path, so the handler can rename the file without
    // touching the heap.
    char pendingPath[PATH_MAX] = {};
    char reportPath[PATH_MAX] = {};
    char header[2048] = {};
    size_t headerLength = 0;
    // Set when a report begins and cleared only by Start. A crash inside a handler, or the abort
    // that follows OnTerminate, then writes no second report.
    volatile sig_atomic_t reporting = 0;
    // The handlers found at Start, put back by Stop or just before a signal is raised again.
    struct sigaction previous[kSignalCount] = {};
    bool signalsInstalled = false;
    std::terminate_handler previousTerminate = nullptr;
    bool terminateInstalled = false;
    bool altStackInstalled = false;
};

// Global because neither a signal handler nor a terminate handler is given a pointer to its
// reporter.
CrashState g_crash;
#ifndef __EMSCRIPTEN__
// Room to run the handler when the crash is a stack overflow.
alignas(16) char g_altStack[64 * 1024];
#endif

// --- async-signal-safe writing ---

void WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            // Any other error drops the rest of the text, as a crashing process has nobody to
            // tell.
            return;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void WriteText(int fd, const char* s) {
    WriteAll(fd, s, std::strlen(s));
}

void WriteNumber(int fd, unsigned long long v, unsigned base = 10) {
    char buf[32];
    // Digits are filled in from the end of the buffer, lowest first: 255 in base 16 stores 'f'
    // twice and writes "ff". The do-while makes 0 come out as "0". 32 places are ample for 64 bits
    // in base 10 (20 digits) but not in base 2.
    int i = sizeof buf;
    do {
        buf[--i] = "0123456789abcdef"[v % base];
        v /= base;
    } while (v && i > 0);
    WriteAll(fd, buf + i, sizeof buf - static_cast<size_t>(i));
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
    }
    return "signal";
}

void WriteTail(int fd) {
    WriteText(fd, "time: ");
    // A raw count, because localtime_r and strftime are not async-signal-safe and this also runs
    // inside the signal handler.
    WriteNumber(fd, static_cast<unsigned long long>(::time(nullptr)));
    WriteText(fd, " (seconds since 1970, UTC)\nbacktrace:\n");
#ifdef TANGLO_HAS_BACKTRACE
    void* frames[kMaxFrames];
    // The symbols go straight to the descriptor; backtrace_symbols would allocate, which can hang
    // when the crash happened inside malloc.
    int n = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, n, fd);
#else
    WriteText(fd, "(none on this platform)\n");
#endif
    ::fsync(fd);
}

// The report is complete once it carries its final name.
void Publish(const char* what) {
    ::rename(g_crash.pendingPath, g_crash.reportPath);
    WriteText(STDERR_FILENO, "Tanglo crashed (");
    WriteText(STDERR_FILENO, what);
    WriteText(STDERR_FILENO, "); crash report written to ");
    WriteText(STDERR_FILENO, g_crash.reportPath);
    WriteText(STDERR_FILENO, "\n");
}

int SignalIndex(int sig) {
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) return i;
    return -1;
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // The writes below may change errno, so it is put back before the signal is passed on.
    int saved = errno;
    if (!g_crash.reporting && g_crash.fd >= 0) {
        g_crash.reporting = 1;
        int fd = g_crash.fd;
        WriteAll(fd, g_crash.header, g_crash.headerLength);
        WriteText(fd, "signal: ");
        WriteText(fd, SignalName(sig));
        WriteText(fd, " (");
        WriteNumber(fd, static_cast<unsigned long long>(sig));
        WriteText(fd, ")\n");
        // For these four si_addr is the faulting address; SIGABRT has none to give.
        if (info && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL)) {
            WriteText(fd, "address: 0x");
            WriteNumber(fd, reinterpret_cast<unsigned long long>(info->si_addr), 16);
            WriteText(fd, "\n");
        }
        WriteTail(fd);
        Publish(SignalName(sig));
    }
    // Die of the same signal as without us (core dump, exit status), or let
    // the handler that was there before have its turn.
    int i = SignalIndex(sig);
    // The signal is blocked while its own handler runs, so the raise below stays pending until
    // this function returns and then meets the handler restored here. Without the restore it would
    // come back to this one.
    if (i >= 0) ::sigaction(sig, &g_crash.previous[i], nullptr);
    errno = saved;
    ::raise(sig);
}

// Gives a readable type name, such as "std::runtime_error" for "St13runtime_error", and falls back
// to the raw name when demangling fails. The result comes from malloc, hence the free, which
// accepts null.
std::string Demangled(const char* name) {
    if (!name) return "an unknown type";
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    return out;
}

// An exception_ptr can't be looked into directly; throwing it again and catching it is the way to
// its message.
std::string WhatOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

[[noreturn]] void OnTerminate() {
    if (!g_crash.reporting && g_crash.fd >= 0) {
        g_crash.reporting = 1;
        // Not inside a signal: plain string work is fine here.
        std::string line;
        // Gives a line such as "exception: std::runtime_error: disk full".
        if (std::exception_ptr e = std::current_exception()) {
#ifdef __EMSCRIPTEN__
            // The browser's exception runtime does not say the type.
            const std::type_info* type = nullptr;
#else
            const std::type_info* type = abi::__cxa_current_exception_type();
#endif
            line =
                "exception: " + Demangled(type ? type->name() : nullptr) + ": " + WhatOf(e) + "\n";
        } else {
            line = "exception: std::terminate called with no exception active\n";
        }
        int fd = g_crash.fd;
        WriteAll(fd, g_crash.header, g_crash.headerLength);
        WriteAll(fd, line.data(), line.size());
        WriteTail(fd);
        Publish("unhandled exception");
    }
    // An earlier terminate handler gets its turn after the report and normally doesn't return.
    // Otherwise abort raises SIGABRT, which reaches OnFatalSignal; with reporting already set,
    // that only restores the old handler and raises the signal again.
    if (g_crash.previousTerminate && g_crash.previousTerminate != OnTerminate)
        g_crash.previousTerminate();
    std::abort();
}

std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool CopyPath(char (&dst)[PATH_MAX], const fs::path& p) {
    const std::string& s = p.native();
    // The extra byte is for the terminating zero, so the longest path that fits has PATH_MAX - 1
    // bytes. When it doesn't fit, dst is left as it was.
    if (s.size() + 1 > sizeof dst) return false;
    std::memcpy(dst, s.c_str(), s.size() + 1);
    return true;
}

bool ProcessAlive(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists but belongs
    // to someone else. Zero and negative values are ruled out first because kill would take them
    // as process groups.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(fs::path dataDirectory)
    : _dataDirectory(std::move(dataDirectory)) {}

LocalCrashReporter::~LocalCrashReporter() {
    Stop();
}

std::vector<fs::path> LocalCrashReporter::ListReports(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Searching backwards from position 0 can match only at the start, so "old-crash-1.txt" is
        // passed over.
        if (name.rfind("crash-", 0) == 0 && it->path().extension() == ".txt" &&
            it->is_regular_file(ec))
            out.push_back(it->path());
    }
    // Names start with the run's start time, so name order is time order.
    std::sort(out.begin(), out.end());
    return out;
}

void LocalCrashReporter::RecoverPendingFiles(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(".pending-", 0) != 0) continue;
        // 9 is the length of ".pending-", and atol stops at the first non-digit:
        // ".pending-4711.txt" gives 4711. A name without a number gives 0, which ProcessAlive
        // counts as dead.
        pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + 9));
        if (pid == ::getpid() || ProcessAlive(pid)) continue;  // a run still going
        std::error_code e2;
        auto size = fs::file_size(it->path(), e2);
        if (e2) continue;
        // Nothing is written before a crash, so an empty file means that its run ended without
        // starting a report, for instance when it was killed.
        if (size == 0) {
            fs::remove(it->path(), e2);
            continue;
        }
        auto mtime = fs::last_write_time(it->path(), e2);
        // Through both clocks' "now" rather than file_clock::to_sys, which
        // the browser's C++ library lacks; a second off does not matter here.
        auto sys = mtime - fs::file_time_type::clock::now() + std::chrono::system_clock::now();
        // A file last written 60 seconds before the file clock's now is placed 60 seconds before
        // the system clock's now.
        auto secs =
            std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
        // The name keeps the "crash-" start and ".txt" end that ListReports looks for, so
        // recovered files are listed with the others.
        fs::path to = dir / ("crash-" + Stamp(static_cast<std::time_t>(secs)) + "-" +
                             std::to_string(pid) + "-unfinished.txt");
        fs::rename(it->path(), to, e2);
    }
}

// The reporter counts as started only at the very end. Each early return before that leaves the
// handlers uninstalled, so the game runs on without crash reports and Start may be called again.
void LocalCrashReporter::Start(const std::string& appId) {
    if (_started) {
        Debug::LogWarning("Crash reporter: already started");
        return;
    }
    if (g_crash.owner && g_crash.owner != this) {
        Debug::LogWarning(
            "Crash reporter: another reporter already captures crashes in this "
            "process; this one does not start");
        return;
    }
    if (appId.empty()) {
        if (_debug) Debug::Log("Crash reporter: no application id in the build settings");
    } else if (std::string problem = BuildSettings::CheckCrashReportAppId(appId);
               !problem.empty()) {
        Debug::LogWarning("Crash reporter: application id " + problem);
    }

    const fs::path dir = crashDirectory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogWarning("Crash reporter: cannot make " + dir.string() + ": " + ec.message() +
                          "; crashes of this run are not recorded");
        return;
    }
    // Recovery comes before listing, so reports rescued just now are among the earlier ones.
    RecoverPendingFiles(dir);
    _earlierReports = ListReports(dir);
    if (_earlierReports.size() == 1)
        Debug::Log("Crash reporter: a crash report from an earlier run is waiting: " +
                   _earlierReports.back().string());
    else if (_earlierReports.size() > 1)
        Debug::Log("Crash reporter: " + std::to_string(_earlierReports.size()) +
                   " crash reports from earlier runs are waiting in " + dir.string() +
                   "; newest: " + _earlierReports.back().string());

    const std::string pid = std::to_string(::getpid());
    _pendingPath = dir / (".pending-" + pid + ".txt");
    // The final name is settled here, as a handler can't format a time; its stamp is therefore
    // when the run started, not when it crashed.
    _reportPath = dir / ("crash-" + Stamp(std::time(nullptr)) + "-" + pid + ".txt");
    std::string header = "Tanglo crash report\napp: " + (appId.empty() ? "(none)" : appId) +
                         "\npid: " + pid + "\nstarted: " + Stamp(std::time(nullptr)) +
                         (_debug ? "\ndebug: on\n" : "\ndebug: off\n");
    if (!CopyPath(g_crash.pendingPath, _pendingPath) ||
        !CopyPath(g_crash.reportPath, _reportPath) || header.size() >= sizeof g_crash.header) {
        Debug::LogWarning("Crash reporter: the path " + dir.string() +
                          " is too long; crashes of this run are not recorded");
        return;
    }
    // O_TRUNC empties a file left by an earlier process that had the same pid, and 0600 lets only
    // the owner read the report.
    int fd = ::open(_pendingPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogWarning("Crash reporter: cannot open " + _pendingPath.string() + ": " +
                          std::strerror(errno) + "; crashes of this run are not recorded");
        return;
    }
    std::memcpy(g_crash.header, header.data(), header.size());
    g_crash.headerLength = header.size();
    g_crash.fd = fd;
    g_crash.reporting = 0;
    g_crash.owner = this;

    // The first backtrace call loads the unwinder, which must not happen
    // for the first time inside a signal handler.
#ifdef TANGLO_HAS_BACKTRACE
    void* warm[2];
    ::backtrace(warm, 2);
#endif

#ifndef __EMSCRIPTEN__  // no signal stacks in the browser
    stack_t current{};
    // A signal stack that is already in place is kept. The setting belongs to the calling thread,
    // so a stack overflow is covered on the thread that calls Start, not on others.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ss{};
        ss.ss_sp = g_altStack;
        ss.ss_size = sizeof g_altStack;
        g_crash.altStackInstalled = ::sigaltstack(&ss, nullptr) == 0;
    }
#endif
    struct sigaction sa {};
    sa.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO selects the three-argument handler that receives the fault address; SA_ONSTACK
    // makes it run on the signal stack where the thread has one.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &sa, &g_crash.previous[i]);
    g_crash.signalsInstalled = true;

    _started = true;
    if (_debug)
        Debug::Log("Crash reporter: started for app " + (appId.empty() ? "(none)" : appId) +
                   "; a crash is written to " + _reportPath.string());
}

void LocalCrashReporter::EnableExceptionCapture() {
    if (!_started) {
        Debug::LogWarning("Crash reporter: exception capture needs a started reporter");
        return;
    }
    // A second set_terminate would return OnTerminate itself as the previous handler, and the real
    // one would be lost.
    if (_capturingExceptions) return;
    g_crash.previousTerminate = std::set_terminate(OnTerminate);
    g_crash.terminateInstalled = true;
    _capturingExceptions = true;
    if (_debug) Debug::Log("Crash reporter: capturing unhandled exceptions");
}

void LocalCrashReporter::Stop() {
    // Makes a repeated Stop, or the destructor of a reporter that never started, do nothing to
    // another reporter's handlers.
    if (!_started || g_crash.owner != this) return;
    if (g_crash.terminateInstalled) {
        // Someone who replaced ours after us keeps theirs.
        if (std::get_terminate() == OnTerminate) std::set_terminate(g_crash.previousTerminate);
        g_crash.terminateInstalled = false;
        g_crash.previousTerminate = nullptr;
    }
    if (g_crash.signalsInstalled) {
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction now {};
            ::sigaction(kSignals[i], nullptr, &now);
            // sa_sigaction may share its storage with sa_handler, so it is compared only when the
            // flag says it is the one in use. A handler installed by someone else since Start
            // stays.
            if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == OnFatalSignal)
                ::sigaction(kSignals[i], &g_crash.previous[i], nullptr);
        }
        g_crash.signalsInstalled = false;
    }
#ifndef __EMSCRIPTEN__
    if (g_crash.altStackInstalled) {
        stack_t ss{};
        ss.ss_flags = SS_DISABLE;
        ::sigaltstack(&ss, nullptr);
        g_crash.altStackInstalled = false;
    }
#endif
    ::close(g_crash.fd);
    // Closed only after the handlers are off. If a later handler still chains to ours, -1 keeps it
    // from writing to a descriptor number that may since have been reused.
    g_crash.fd = -1;
    g_crash.owner = nullptr;
    // A clean end leaves no empty report behind.
    std::error_code ec;
    // Removed by its pending name, so a report that already carries its final name is not touched.
    fs::remove(_pendingPath, ec);
    _started = false;
    _capturingExceptions = false;
}

}  // namespace tanglo
