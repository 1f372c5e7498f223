// Crash reporting starts on the game scene's first activation: debug mode
// from the publisher layer's switch, the application id, then exception
// capture, in that order.
#include "game/native/CrashReportMgr.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/OltrixMgr.h"
#include "platform/core/World.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

// Writes each call down as a short text, so that order and arguments can be compared as one
// vector.
class RecordingCrashReporter : public ICrashReporter {
public:
    void SetDebug(bool debug) override { calls.push_back(debug ? "debug on" : "debug off"); }
    void Start(const std::string& appId) override { calls.push_back("start " + appId); }
    void EnableExceptionCapture() override { calls.push_back("capture"); }
    std::vector<std::string> calls;
};

class CrashReportMgrTest : public ::testing::Test {
protected:
    CrashReportMgrTest() {
        // The reporter must be in place before a manager wakes, because the calls are made during
        // activation.
        Sdks::Reset();
        Sdks::SetCrashReporter(reporter);
    }
    ~CrashReportMgrTest() override { Sdks::Reset(); }

    // Builds the manager with its authored id, waking it only when complete.
    CrashReportMgr& Make(std::optional<std::string> appId) {
        world.BeginBuild();
        auto& mgr = world.CreateNode("CrashReport").AddComponent<CrashReportMgr>();
        // An empty optional leaves the id unauthored, and the manager then takes the one from the
        // build settings.
        mgr.CrashReportAppId = std::move(appId);
        world.EndBuild();
        return mgr;
    }

    World world;
    std::shared_ptr<RecordingCrashReporter> reporter = std::make_shared<RecordingCrashReporter>();
};

TEST_F(CrashReportMgrTest, StartsInOrderWithThePublisherLayersDebugSwitch) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        // Both rounds share one reporter, so the first round's three calls have to go.
        reporter->calls.clear();
        world.BeginBuild();
        auto& oltrix = world.CreateNode("Oltrix").AddComponent<OltrixMgr>();
        // Set before the manager is built, since the switch is read when reporting starts.
        oltrix.enableDebug = debug;
        world.EndBuild();
        Make(std::string("0123456789"));
        EXPECT_EQ(reporter->calls, (std::vector<std::string>{debug ? "debug on" : "debug off",
                                                             "start 0123456789", "capture"}));
        // The layer is found through a static instance, so this round's must be gone before the
        // next builds its own.
        world.Destroy(&oltrix.node());
    }
}

TEST_F(CrashReportMgrTest, WithoutThePublisherLayerDebugStaysOff) {
    // A layer left over from another test would supply its own switch and make the result below
    // meaningless.
    ASSERT_FALSE(OltrixMgr::instance);
    Make(std::string("abcdefabcd"));
    EXPECT_EQ(reporter->calls,
              (std::vector<std::string>{"debug off", "start abcdefabcd", "capture"}));
}

TEST_F(CrashReportMgrTest, TheIdComesFromTheBuildSettingsUnlessAuthored) {
    Make(std::nullopt);
    // Guards the index below.
    ASSERT_EQ(reporter->calls.size(), 3u);
    EXPECT_EQ(reporter->calls[1], "start " + BuildSettings::LoadOrEmpty().CrashReportAppId);
}

TEST_F(CrashReportMgrTest, StartsOnFirstActivationOnly) {
    world.BeginBuild();
    Node& node = world.CreateNode("CrashReport");
    // Switched off while still being built, so EndBuild does not activate it and no call is made
    // yet.
    node.SetActive(false);
    node.AddComponent<CrashReportMgr>().CrashReportAppId = "0123456789";
    world.EndBuild();
    EXPECT_TRUE(reporter->calls.empty());
    node.SetActive(true);
    node.SetActive(false);
    node.SetActive(true);
    // Three calls are one start sequence; a second start would make six.
    EXPECT_EQ(reporter->calls.size(), 3u);
}

}  // namespace
}  // namespace tanglo
