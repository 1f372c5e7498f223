// The engine log: lines reach the installed sink with their level, and the
// stderr default comes back when the sink is taken away.
#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include "platform/core/DebugCapture.h"

namespace tanglo {
namespace {

TEST(DebugTest, SinkGetsEveryLineWithItsLevel) {
    DebugCapture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, Debug::Level::Info);
    EXPECT_EQ(capture.lines()[0].text, "plain");
    EXPECT_EQ(capture.lines()[1].level, Debug::Level::Warning);
    EXPECT_EQ(capture.lines()[1].text, "careful");
    EXPECT_EQ(capture.lines()[2].level, Debug::Level::Error);
    EXPECT_EQ(capture.lines()[2].text, "broken");
}

TEST(DebugTest, NestedCapturesRestoreTheOuterOne) {
    DebugCapture outer;
    {
        DebugCapture inner;
        Debug::Log("inner");
        // One sink is active at a time: the inner capture takes the line and the outer one never
        // sees it, as its single entry at the end shows.
        EXPECT_EQ(inner.Texts(Debug::Level::Info), std::vector<std::string>{"inner"});
    }
    Debug::Log("outer");
    EXPECT_EQ(outer.Texts(Debug::Level::Info), std::vector<std::string>{"outer"});
}

TEST(DebugTest, WithoutSinkLinesGoToStderr) {
    // SetSink returns the sink it replaces. It is kept and handed back before the check, so the
    // log setup is restored whatever the comparison gives.
    Debug::Sink saved = Debug::SetSink(nullptr);
    testing::internal::CaptureStderr();
    Debug::Log("to stderr");
    Debug::LogWarning("w");
    Debug::LogError("e");
    std::string err = testing::internal::GetCapturedStderr();
    Debug::SetSink(std::move(saved));
    // Plain lines carry no prefix, warnings and errors do, and each line ends in a newline.
    EXPECT_EQ(err, "to stderr\nwarning: w\nerror: e\n");
}

}  // namespace
}  // namespace tanglo
