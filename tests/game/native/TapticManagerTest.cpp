// Haptics: the vibration switch decides whether a request reaches the
// publisher SDK's vibration, each request is recorded with its kind, and the
// phone plugin path makes its vibration object once and sends the kind's
// amplitude.
#include "game/native/TapticManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/native/CorvelAndroidVibrations.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

// Reaches the plugin layer's private entries.
class TapticManagerPlatformTest : public ::testing::Test {
protected:
    // TapticManager keeps static state, so it is reset before and after each test. No publisher is
    // set here because these entries go to the phone bridge.
    TapticManagerPlatformTest() {
        Sdks::Reset();
        Sdks::SetEvents(events);
        Sdks::SetPhone(bridge);
        TapticManager::Reset();
    }
    ~TapticManagerPlatformTest() override {
        TapticManager::Reset();
        Sdks::Reset();
    }

    // Friendship is not inherited and each TEST_F body belongs to a derived class, so the tests
    // reach the private entries through these wrappers.
    static void Impact(int style) { TapticManager::_platformTapticImpact(style); }
    static void Notification(int type) { TapticManager::_platformTapticNotification(type); }
    static void Selection() { TapticManager::_platformTapticSelection(); }
    static bool IsSupport() { return TapticManager::_platformTapticIsSupport(); }

    // "new <class>" and "<method> <int arg>" for each call after the
    // activity lookup.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (auto& c : bridge->calls()) {
            // The activity lookup belongs to making the object and would only clutter the expected
            // lists.
            if (c.kind == PhoneCall::Kind::Field) continue;
            // Calls other than New must carry an int as first argument: at(0) throws when there is
            // none and std::get throws on another type, which fails the test.
            if (c.kind == PhoneCall::Kind::New)
                out.push_back("new " + c.className);
            else
                out.push_back(c.member + " " + std::to_string(std::get<int>(c.args.at(0))));
        }
        return out;
    }

    // Declared before the bridge, whose initialiser uses it; members are initialised in the order
    // of declaration.
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    std::shared_ptr<RecordingPhoneBridge> bridge = std::make_shared<RecordingPhoneBridge>(events);
};

namespace {

class TapticManagerTest : public ::testing::Test {
protected:
    TapticManagerTest() {
        Sdks::Reset();
        Sdks::SetEvents(events);
        LocalPublisherSdk::Options o;
        // The publisher writes into the same event list as the haptic records, so one Drain shows
        // both and their order.
        o.events = events;
        publisher = std::make_shared<LocalPublisherSdk>(std::move(o));
        Sdks::SetPublisher(publisher);
        TapticManager::Reset();
    }
    ~TapticManagerTest() override {
        TapticManager::Reset();
        Sdks::Reset();
    }

    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    std::shared_ptr<LocalPublisherSdk> publisher;
};

TEST_F(TapticManagerTest, EveryKindIsOneVibrationWhileEnabledAndNothingWhileOff) {
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        std::function<void()> request;
        // The first of the two events a request leaves; the second, the publisher's vibration, is
        // the same for all rows.
        Json recorded;
    } cases[] = {
        {"light",
         [] { TapticManager::Impact(ImpactFeedback::Light); },
         {{"sdk", "haptic"}, {"type", "impact"}, {"kind", "Light"}}},
        {"medium",
         [] { TapticManager::Impact(ImpactFeedback::Medium); },
         {{"sdk", "haptic"}, {"type", "impact"}, {"kind", "Medium"}}},
        {"heavy",
         [] { TapticManager::Impact(ImpactFeedback::Heavy); },
         {{"sdk", "haptic"}, {"type", "impact"}, {"kind", "Heavy"}}},
        {"success",
         [] { TapticManager::Notification(NotificationFeedback::Success); },
         {{"sdk", "haptic"}, {"type", "notification"}, {"kind", "Success"}}},
        {"error",
         [] { TapticManager::Notification(NotificationFeedback::Error); },
         {{"sdk", "haptic"}, {"type", "notification"}, {"kind", "Error"}}},
        {"selection",
         [] { TapticManager::Selection(); },
         {{"sdk", "haptic"}, {"type", "selection"}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The off half comes first: a request must then leave neither a vibration nor a record, so
        // the list is still empty when the on half begins.
        TapticManager::TapticEnabled = false;
        int before = publisher->vibrationCount();
        c.request();
        EXPECT_EQ(publisher->vibrationCount(), before);
        EXPECT_TRUE(events->Drain().empty());

        TapticManager::TapticEnabled = true;
        c.request();
        // Counted against the value at the start of the row, since the publisher keeps counting
        // across rows.
        EXPECT_EQ(publisher->vibrationCount(), before + 1);
        auto drained = events->Drain();
        // The haptic record comes first and the publisher's vibration second; a size of two also
        // rules out a doubled vibration.
        ASSERT_EQ(drained.size(), 2u);
        EXPECT_EQ(drained[0], c.recorded);
        EXPECT_EQ(drained[1]["sdk"], "publisher");
        EXPECT_EQ(drained[1]["type"], "vibrate");
    }
}

// Relies on the reset in the fixture leaving the switch off. Support is reported all the same, as
// it does not depend on the switch.
TEST_F(TapticManagerTest, OffUntilTheSettingsSwitchItOn) {
    TapticManager::Impact(ImpactFeedback::Heavy);
    EXPECT_EQ(publisher->vibrationCount(), 0);
    EXPECT_TRUE(TapticManager::IsSupport());
}

TEST_F(TapticManagerTest, ThePublisherPathNeverTouchesThePhonePlugin) {
    // Set up only to be watched: a request taking the plugin path would leave at least a creation
    // or a method call on it.
    auto bridge = std::make_shared<RecordingPhoneBridge>(events);
    Sdks::SetPhone(bridge);
    TapticManager::TapticEnabled = true;
    TapticManager::Impact(ImpactFeedback::Medium);
    TapticManager::Selection();
    EXPECT_TRUE(bridge->calls().empty());
    // The plugin object is made by the first private entry, so it must not exist after public
    // requests alone.
    EXPECT_FALSE(CorvelAndroidVibrations::initialised());
}

}  // namespace

// The test calls no Init; the first entry makes the object itself. The four vibrations are Heavy
// 255, Warning 128, the selection 1 and Light 1, while the support query between them adds no
// call. A second "new" in the list would mean that the object was not kept.
TEST_F(TapticManagerPlatformTest, FirstEntryMakesThePluginObjectOnceThenSendsAmplitudes) {
    Impact(static_cast<int>(ImpactFeedback::Heavy));
    Notification(static_cast<int>(NotificationFeedback::Warning));
    Selection();
    EXPECT_TRUE(IsSupport());
    Impact(static_cast<int>(ImpactFeedback::Light));
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"new " + std::string(CorvelAndroidVibrations::ClassName),
                                        "vibrate 255", "vibrate 128", "vibrate 1", "vibrate 1"}));
}

TEST_F(TapticManagerPlatformTest, EntriesIgnoreTheVibrationSwitch) {
    TapticManager::TapticEnabled = false;
    // The switch is applied to the public requests and not at this level, so style 1 still sends
    // 128. The last call is the one compared, because the creation comes before it.
    Impact(1);
    EXPECT_EQ(Calls().back(), "vibrate 128");
}

}  // namespace tanglo
