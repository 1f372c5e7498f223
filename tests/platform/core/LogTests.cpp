// The debug log: silent unless switched on, and then the exact line with
// the literal "HH:mm:ss:mm.ffff" stamp in local time.
#include "platform/core/Log.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/DebugCapture.h"

namespace tanglo {
namespace {

using namespace std::chrono;

// Pins local time to UTC so fixed instants have known wall-clock readings.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied before setenv replaces it, since the pointer from getenv may not
        // survive that. tzset then makes the C library read the new zone.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        // An unset variable is removed again and not set to some value, as the two can mean
        // different zones. The debug switch and the time source are static, so they are put back
        // for later tests as well.
        if (_savedTz)
            ::setenv("TZ", _savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        Log::IsDebug = false;
        Log::SetTimeSource(nullptr);
    }
    // Builds a UTC instant; the last argument counts units of 100 ns, so 1234567 means 0.1234567
    // s. The cast brings the sum to the system clock's own resolution.
    static system_clock::time_point At(int h, int m, int s, long hundredNanos) {
        // 2026-12-23 in days since the epoch.
        auto day = sys_days{year{2026} / December / 23};
        return time_point_cast<system_clock::duration>(
            day + hours{h} + minutes{m} + seconds{s} +
            duration<long, std::ratio<1, 10000000>>{hundredNanos});
    }
    // Stays empty when the variable was not set at the start.
    std::optional<std::string> _savedTz;
};

TEST_F(LogTest, WritesNothingWhileDebugIsOff) {
    DebugCapture capture;
    Log::IsDebug = false;
    Log::D("Analytics", "hidden");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LogTest, WritesTheStampTagAndMessage) {
    // A fixed time source makes the stamp predictable, so the full line can be compared.
    Log::SetTimeSource([] { return At(13, 7, 42, 1234567); });
    DebugCapture capture;
    Log::IsDebug = true;
    Log::D("Analytics", "level_start 3");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, Debug::Level::Info);
    // The fourth field is the minute again, 07, and the fraction is cut to four digits.
    EXPECT_EQ(capture.lines()[0].text, "[13:07:42:07.1234] [Analytics] level_start 3");
}

TEST_F(LogTest, TimestampShowsMinutesTwiceAndTruncatesTheFraction) {
    EXPECT_EQ(Log::TimestampFormat, "HH:mm:ss:mm.ffff");
    // Fractions are cut, not rounded: 0.0420999 s gives .0420, and 0.9999999 s gives .9999 without
    // a carry into the seconds. A single h counts in twelve hours, so 13 becomes 1 and 0 becomes
    // 12, and a backslash makes the next letter literal.
    struct Case {
        system_clock::time_point t;
        const char* format;
        std::string expected;
    } cases[] = {
        {At(9, 5, 3, 420999), "HH:mm:ss:mm.ffff", "09:05:03:05.0420"},
        {At(23, 59, 59, 9999999), "HH:mm:ss:mm.ffff", "23:59:59:59.9999"},
        {At(0, 0, 0, 0), "HH:mm:ss:mm.ffff", "00:00:00:00.0000"},
        {At(13, 4, 5, 6000000), "h:m:s.f", "1:4:5.6"},
        {At(0, 30, 0, 0), "hh\\h mm", "12h 30"},
        {At(7, 8, 9, 1234567), "fffffff", "1234567"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Log::FormatTime(c.t, c.format), c.expected);
    }
}

}  // namespace
}  // namespace tanglo
