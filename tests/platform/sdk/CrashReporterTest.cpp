// Crash reports: a fatal signal or an exception nobody caught, in a child
// process, leaves a report with a backtrace under crashes/; the next start
// finds it and says so; a clean stop leaves nothing behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/core/DebugCapture.h"
#include "platform/core/TempDir.h"
#include "platform/sdk/LocalCrashReporter.h"

namespace tanglo {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

// Ten lowercase hexadecimal digits, the form the reporter takes without a warning.
constexpr const char* kAppId = "0a1b2c3d4e";

// Sanitizer builds let the sanitizer handle some signals after us; it ends
// the process with an exit code instead of the signal.
bool DiedOf(int status, int sig) {
#if defined(__SANITIZE_ADDRESS__)
    (void)sig;
    // Any end other than a normal exit with code 0 counts as a death here.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#else
    return WIFSIGNALED(status) && WTERMSIG(status) == sig;
#endif
}

[[noreturn]] void ThrowRopeSnapped() {
    throw std::runtime_error("rope snapped");
}

// An exception leaving a noexcept function goes straight to std::terminate,
// past every catch the test framework has.
void NoThrowPromiseBroken() noexcept {
    // The exception tries to leave this noexcept function, so std::terminate runs, and by default
    // that calls abort and raises SIGABRT.
    ThrowRopeSnapped();
}

// The pid of a process that has ended.
pid_t DeadPid() {
    // The child leaves through _exit, which skips the exit handlers and stream buffers it
    // inherited from the test process.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    // waitpid has already reaped the child, so it is not even a zombie and the pid no longer names
    // a process.
    return pid;
}

// Holds one temporary directory that the test and its forked children share. GoogleTest runs
// suites whose names end in DeathTest before the others, so the suffix matters.
class CrashReporterDeathTest : public ::testing::Test {
protected:
    // Forked children write into this test's directory; a re-executed child
    // would make a directory of its own.
    void SetUp() override {
        _style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    // The style is a global flag, so the saved value is put back for the tests that follow.
    void TearDown() override { GTEST_FLAG_SET(death_test_style, _style); }
    std::string _style;

    std::filesystem::path crashes() const { return dir.path() / "crashes"; }
    std::vector<std::filesystem::path> reports() const {
        return LocalCrashReporter::ListReports(crashes());
    }
    TempDir dir;
};

TEST_F(CrashReporterDeathTest, FatalSignalsAreWrittenAsReportsWithABacktrace) {
    const std::pair<int, const char*> signals[] = {
        {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
        {SIGILL, "SIGILL"},   {SIGBUS, "SIGBUS"},
    };
    size_t expected = 0;
    // The predicate below copies sig with an init capture, because a C++17 lambda cannot capture a
    // structured binding by name.
    for (auto [sig, name] : signals) {
        SCOPED_TRACE(name);
        // The block runs in a forked child, so the signal handlers are installed there and not in
        // the test process. The predicate receives the child's wait status, and the text is
        // matched against what the child wrote to stderr.
        EXPECT_EXIT(
            {
                LocalCrashReporter reporter(dir.path());
                reporter.Start(kAppId);
                ::raise(sig);
            },
            [sig = sig](int status) { return DiedOf(status, sig); }, "crash report written");
        auto found = reports();
        // The directory is kept through the loop, so reports add up: one after SIGSEGV, two after
        // SIGABRT, five at the end.
        ASSERT_EQ(found.size(), ++expected);
        // Every child has its own pid, so each crash has its own report.
        bool seen = false;
        for (auto& r : found) {
            std::string text = ReadFile(r);
            // Reports from earlier rounds are still in the list; they are passed over by their
            // signal name.
            if (text.find(std::string("signal: ") + name) == std::string::npos) continue;
            seen = true;
            EXPECT_NE(text.find(std::string("app: ") + kAppId), std::string::npos);
            size_t bt = text.find("backtrace:\n");
            ASSERT_NE(bt, std::string::npos);
            // The heading with its newline is 11 characters long, so this asks for at least two
            // characters after it.
            EXPECT_GT(text.size(), bt + 12) << "at least one frame";
        }
        // Without this check the loop would pass even if no report named the signal.
        EXPECT_TRUE(seen);
    }
}

TEST_F(CrashReporterDeathTest, RealFaultNamesItsAddress) {
    // A page nobody may touch: a genuine fault, not a raised signal.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The page is mapped before the fork, so the child faults at the same address that the parent
    // looks for afterwards.
    ASSERT_NE(page, MAP_FAILED);
    EXPECT_EXIT(
        {
            LocalCrashReporter reporter(dir.path());
            reporter.Start(kAppId);
            *static_cast<volatile int*>(page) = 1;
        },
        [](int status) { return DiedOf(status, SIGSEGV); }, "SIGSEGV");
    ::munmap(page, 4096);
    auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    char expected[64];
    // The child writes to the first byte of the page, so the reported address is page itself. The
    // closing newline keeps a longer address with the same beginning from matching.
    std::snprintf(expected, sizeof expected, "address: %p\n", page);
    EXPECT_NE(ReadFile(found[0]).find(expected), std::string::npos) << ReadFile(found[0]);
}

TEST_F(CrashReporterDeathTest, UncaughtExceptionIsReportedOnceAndTheNextStartFindsIt) {
    EXPECT_EXIT(
        {
            LocalCrashReporter reporter(dir.path());
            reporter.SetDebug(true);
            reporter.Start(kAppId);
            reporter.EnableExceptionCapture();
            NoThrowPromiseBroken();
        },
        [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT; },
        "unhandled exception.*crash report written");
    auto found = reports();
    // The terminate handler writes its report and the process then dies of SIGABRT, which the
    // signal handler must not report again. That is also why the text may not contain a signal
    // line.
    ASSERT_EQ(found.size(), 1u) << "the abort after the exception is not a second report";
    std::string text = ReadFile(found[0]);
    EXPECT_NE(text.find("exception: std::runtime_error: rope snapped\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("signal:"), std::string::npos);
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
    EXPECT_NE(text.find("debug: on"), std::string::npos);

    DebugCapture log;
    // Plays the next run: a new reporter in the test process, started on the directory the dead
    // child wrote to.
    LocalCrashReporter next(dir.path());
    next.Start(kAppId);
    EXPECT_TRUE(log.Contains(Debug::Level::Info, "crash report from an earlier run"));
    EXPECT_TRUE(log.Contains(Debug::Level::Info, found[0].string()));
    EXPECT_EQ(next.earlierReports(), found);
}

TEST_F(CrashReporterDeathTest, WithoutExceptionCaptureTheAbortIsStillASignalReport) {
    EXPECT_EXIT(
        {
            LocalCrashReporter reporter(dir.path());
            reporter.Start(kAppId);
            NoThrowPromiseBroken();
        },
        [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT; }, "");
    auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    // With exception capture left off, nothing reports the exception itself, and the abort that
    // follows it is caught by the signal handler instead.
    EXPECT_NE(ReadFile(found[0]).find("signal: SIGABRT"), std::string::npos);
}

TEST(CrashReporterTest, CleanStopLeavesNothingAndPutsTheOldHandlersBack) {
    TempDir dir;
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    std::terminate_handler terminateBefore = std::get_terminate();
    {
        // The reporter lives in an inner scope and Stop is never called, so it is the destructor
        // that must put the handlers back before they are compared below.
        DebugCapture log;
        LocalCrashReporter reporter(dir.path());
        reporter.Start(kAppId);
        reporter.EnableExceptionCapture();
        EXPECT_TRUE(reporter.started());
        EXPECT_TRUE(reporter.earlierReports().empty());
        EXPECT_FALSE(log.Contains(Debug::Level::Info, "earlier run"));
        EXPECT_NE(std::get_terminate(), terminateBefore);
    }
    struct sigaction after {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
    // is_empty throws if the path does not exist, so this also shows that Start made the
    // directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "crashes"));
}

TEST(CrashReporterTest, LeftoversOfDeadRunsAreRecoveredOrCleared) {
    TempDir dir;
    // A run that died mid-write, and one that ended without cleaning up.
    dir.Write("crashes/.pending-" + std::to_string(DeadPid()) + ".txt",
              "Tanglo crash report\nsignal: SIGSEGV (11)\n");
    // DeadPid is called once per file, and the name then carries the number of a process that has
    // already ended.
    dir.Write("crashes/.pending-" + std::to_string(DeadPid()) + ".txt", "");

    DebugCapture log;
    LocalCrashReporter reporter(dir.path());
    reporter.Start(kAppId);
    // Two leftovers give one report: the file with text in it is kept under a name containing
    // -unfinished, and the one without is removed.
    ASSERT_EQ(reporter.earlierReports().size(), 1u);
    EXPECT_NE(reporter.earlierReports()[0].filename().string().find("-unfinished"),
              std::string::npos);
    EXPECT_NE(ReadFile(reporter.earlierReports()[0]).find("SIGSEGV"), std::string::npos);
    EXPECT_TRUE(log.Contains(Debug::Level::Info, "crash report from an earlier run"));
    // Stopped before the files are counted, so that nothing belonging to the running reporter is
    // in the directory.
    reporter.Stop();
    EXPECT_EQ(LocalCrashReporter::ListReports(dir.path() / "crashes").size(), 1u);
    // Counts every entry, not just those ListReports chooses to return, so a pending file left
    // behind would show.
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "crashes")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "the empty leftover is gone";
}

TEST(CrashReporterTest, OneReporterCapturesAtATimeAndBadIdsAreNamed) {
    // Two separate directories, so the refusal of the second reporter cannot come from sharing
    // files with the first.
    TempDir a, b;
    DebugCapture log;
    LocalCrashReporter first(a.path());
    first.Start("NOT-HEX");
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "ten lowercase hexadecimal"));
    EXPECT_TRUE(first.started()) << "a local report needs no valid id";
    LocalCrashReporter second(b.path());
    second.Start(kAppId);
    EXPECT_FALSE(second.started());
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "another reporter"));
    // A reporter that did not start cannot capture exceptions either; the call leaves the flag
    // off.
    second.EnableExceptionCapture();
    EXPECT_FALSE(second.capturingExceptions());
    // Stopping the first reporter frees the place, and the same second object can then be started
    // after its earlier refusal.
    first.Stop();
    second.Start(kAppId);
    EXPECT_TRUE(second.started());
}

}  // namespace
}  // namespace tanglo
