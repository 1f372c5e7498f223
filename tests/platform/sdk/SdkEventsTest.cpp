// The shared event list: one order across every SDK stand-in, drained as a
// whole, and bounded when nobody reads it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/LocalAnalyticsService.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

TEST(SdkEventsTest, StandInsShareOneOrderedListThatDrainClears) {
    auto events = std::make_shared<SdkEvents>();
    LocalPublisherSdk::Options o;
    o.events = events;
    LocalPublisherSdk publisher(std::move(o));
    LocalAnalyticsService analytics(std::nullopt, events);
    RecordingPhoneBridge phone(events);

    // Initialising records an event of its own, so the drained list holds five entries until the
    // first is erased.
    analytics.Initialize();
    publisher.LevelStart("L_1");
    analytics.ProgressionEvent(ProgressionStatus::Start, "0");
    phone.NewObject("a.B", {});
    publisher.Vibrate();

    auto first = events->Drain();
    first.erase(first.begin());  // the initialise
    ASSERT_EQ(first.size(), 4u);
    std::vector<std::string> sdks;
    for (auto& e : first) sdks.push_back(e["sdk"]);
    EXPECT_EQ(sdks, (std::vector<std::string>{"publisher", "analytics", "phone", "publisher"}));
    EXPECT_TRUE(events->Drain().empty());

    // A drained list is still usable: the next event lands at index 0, with nothing left over from
    // the first batch.
    analytics.CustomEvent("banner_click");
    auto second = events->Drain();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["id"], "banner_click");
}

TEST(SdkEventsTest, UnreadListKeepsTheNewestAndCountsWhatItDropped) {
    SdkEvents events(3);
    // Six records go into a list of three: n = 0, 1 and 2 are pushed out, leaving 3, 4 and the
    // bare 7. That one is not an object, so it comes back wrapped under "value".
    for (int i = 0; i < 5; ++i) events.Record({{"n", i}});
    events.Record(7);
    EXPECT_EQ(events.dropped(), 3u);
    auto drained = events.Drain();
    ASSERT_EQ(drained.size(), 3u);
    EXPECT_EQ(drained[0]["n"], 3);
    EXPECT_EQ(drained[2], (nlohmann::json{{"value", 7}}));
    // Draining also resets the dropped count, so the count has to be read before the drain.
    EXPECT_EQ(events.dropped(), 0u);
}

TEST(SdkEventsTest, InstalledLocalStandInsReportToTheSharedList) {
    BuildSettings build;
    build.publisher.placements = {{"banner", AdKind::Banner}};
    Sdks::InstallLocal(build, std::nullopt, false);
    Sdks::Analytics().Initialize();
    Sdks::Analytics().CustomEvent("banner_click");
    Sdks::Publisher().IsPlacementReady("banner");
    Sdks::Phone().CallStaticVoid("a.B", "c");
    auto drained = Sdks::Events().Drain();
    // One entry per call, in call order: index 2 is the readiness query, index 3 the phone call.
    ASSERT_EQ(drained.size(), 4u);
    EXPECT_EQ(drained[2]["ready"], true);
    EXPECT_EQ(drained[3]["sdk"], "phone");
    Sdks::Reset();
}

}  // namespace
}  // namespace tanglo
