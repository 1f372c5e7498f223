// Crash reports on this machine: from Start on, a fatal signal (SIGSEGV,
// SIGABRT, SIGFPE, SIGILL, SIGBUS) and, once capture is enabled, an
// exception nobody caught are written as a report with a backtrace under
// crashes/ in the data directory. The next start logs that reports exist.
// Written by hand because no library here does it; the signal path only
// makes async-signal-safe calls into a file opened at start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/ICrashReporter.h"

namespace tanglo {

class LocalCrashReporter : public ICrashReporter {
public:
    static constexpr const char* FolderName = "crashes";

    explicit LocalCrashReporter(std::filesystem::path dataDirectory);
    // Stops capturing (the process's earlier handlers come back).
    ~LocalCrashReporter() override;
    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    void SetDebug(bool debug) override { _debug = debug; }
    // Looks for reports of earlier runs (and logs them), opens the file a
    // crash will be written to and catches fatal signals. An app id that is
    // not ten lowercase hexadecimal characters is logged and used as given.
    // Signal handlers are process-wide: while one reporter captures, a
    // second one's Start is refused with a warning.
    void Start(const std::string& appId) override;
    // Unhandled exceptions too (through std::terminate). Only after Start.
    void EnableExceptionCapture() override;
    // Puts the earlier signal and terminate handlers back.
    void Stop();

    bool debug() const { return _debug; }
    bool started() const { return _started; }
    bool capturingExceptions() const { return _capturingExceptions; }
    std::filesystem::path crashDirectory() const { return _dataDirectory / FolderName; }
    // Reports left by earlier runs, found at Start, oldest first.
    const std::vector<std::filesystem::path>& earlierReports() const { return _earlierReports; }
    // The report this run's crash would be written to.
    const std::filesystem::path& reportPath() const { return _reportPath; }

    // crash-*.txt files in a crash directory, oldest first.
    static std::vector<std::filesystem::path> ListReports(const std::filesystem::path& dir);

private:
    // A run that died while writing leaves its file unrenamed; it becomes a
    // report. Empty ones of runs that ended unnoticed are removed.
    void RecoverPendingFiles(const std::filesystem::path& dir);

    std::filesystem::path _dataDirectory;
    std::filesystem::path _pendingPath;
    std::filesystem::path _reportPath;
    std::vector<std::filesystem::path> _earlierReports;
    bool _debug = false;
    bool _started = false;
    bool _capturingExceptions = false;
};

}  // namespace tanglo
