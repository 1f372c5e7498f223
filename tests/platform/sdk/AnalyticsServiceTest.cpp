// The local analytics service: initialisation, custom events and
// progression events land in analytics-events.jsonl and the event list.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/DebugCapture.h"
#include "platform/core/TempDir.h"
#include "platform/sdk/LocalAnalyticsService.h"

namespace tanglo {
namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // Reads the whole file again on each call and expects one JSON value per line. A malformed
    // line makes parse throw, which fails the test.
    std::vector<nlohmann::json> LogLines() {
        std::istringstream in(testing_support::ReadFile(dir.path() / "analytics-events.jsonl"));
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // Members are built in the order they are declared, so dir and events must stay above service,
    // whose initialiser uses both.
    testing_support::TempDir dir;
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    LocalAnalyticsService service{dir.path(), events};
};

TEST_F(AnalyticsServiceTest, EventsAreWrittenInOrderWithTheirIdsAndStatuses) {
    service.Initialize();
    service.ProgressionEvent(ProgressionStatus::Start, "0");
    service.CustomEvent("reward_type_click:");
    service.ProgressionEvent(ProgressionStatus::Complete, "0");
    service.CustomEvent("FirstLevelPassed:1");
    service.ProgressionEvent(ProgressionStatus::Fail, "world1", "7");

    auto lines = LogLines();
    // One line for Initialize plus five events. The ASSERT stops the test here, before the
    // indexing below could go past the end.
    ASSERT_EQ(lines.size(), 6u);
    for (auto& l : lines) {
        EXPECT_EQ(l["sdk"], "analytics");
        EXPECT_TRUE(l["time"].is_string());
    }
    EXPECT_EQ(lines[0]["type"], "initialize");
    // The time differs from run to run, so it is copied from the line itself. Comparing whole
    // objects also catches any extra field.
    EXPECT_EQ(lines[1], (nlohmann::json{{"sdk", "analytics"},
                                        {"type", "progression"},
                                        {"status", "start"},
                                        {"progression", {"0"}},
                                        {"time", lines[1]["time"]}}));
    EXPECT_EQ(lines[2]["id"], "reward_type_click:") << "a trailing colon is part of the id";
    EXPECT_EQ(lines[3]["status"], "complete");
    EXPECT_EQ(lines[4]["id"], "FirstLevelPassed:1");
    EXPECT_EQ(lines[5]["status"], "fail");
    EXPECT_EQ(lines[5]["progression"], (nlohmann::json{"world1", "7"}));

    auto drained = events->Drain();
    ASSERT_EQ(drained.size(), 6u);
    // The event list holds the same entries in the same order as the file, with the initialise
    // entry at index 0, so index 4 is the second custom event in both.
    EXPECT_EQ(drained[4]["id"], "FirstLevelPassed:1");
}

TEST_F(AnalyticsServiceTest, EarlyEventsAreKeptAndASecondInitialiseChangesNothing) {
    DebugCapture log;
    service.CustomEvent("LevelStartCount5:4");
    service.CustomEvent("LevelStartCount10:9");
    // Two events before Initialize give one warning between them, not one each.
    EXPECT_EQ(log.Texts(Debug::Level::Warning).size(), 1u);
    EXPECT_FALSE(service.initialized());
    service.Initialize();
    service.Initialize();
    EXPECT_TRUE(service.initialized());
    auto lines = LogLines();
    // Two early events and one initialise line; the second Initialize writes nothing more. The
    // early events come first, ahead of the initialise line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], "LevelStartCount5:4");
    EXPECT_EQ(lines[2]["type"], "initialize");
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "initialised twice"));
}

TEST_F(AnalyticsServiceTest, ProgressionWithAGapInItsNamesIsRefused) {
    service.Initialize();
    DebugCapture log;
    service.ProgressionEvent(ProgressionStatus::Start, "");
    // The third name is given while the second is left out, which is the gap that gets the call
    // refused.
    service.ProgressionEvent(ProgressionStatus::Start, "a", "", "c");
    service.CustomEvent("");
    EXPECT_EQ(log.Texts(Debug::Level::Warning).size(), 3u);
    EXPECT_EQ(LogLines().size(), 1u) << "only the initialise line";
    auto drained = events->Drain();
    // The initialise entry plus three refused calls. A refused call does reach the event list,
    // marked with an error, but not the log file, which is why the two counts differ.
    ASSERT_EQ(drained.size(), 4u);
    EXPECT_TRUE(drained[1].contains("error"));
}

}  // namespace
}  // namespace tanglo
