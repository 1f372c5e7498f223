// The vibration plugin bridge: the object is made with the current activity,
// vibrations before that do nothing, each intensity maps to its amplitude,
// and Java failures stay inside the bridge.
#include "game/native/CorvelAndroidVibrations.h"

#include <memory>

#include <gtest/gtest.h>

#include "game/native/CorvelRatePopup.h"
#include "platform/core/DebugCapture.h"
#include "platform/sdk/JniUtil.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

// A bridge on which the engine's player class has an activity, and which can
// be told to fail every object creation or method call.
class PhoneWithActivity : public RecordingPhoneBridge {
public:
    using RecordingPhoneBridge::RecordingPhoneBridge;
    // The base class is called only so that the lookup is recorded; its result is dropped. Any
    // class and field other than the player's current activity gives an empty object.
    JavaObject GetStaticObjectField(const std::string& className,
                                    const std::string& field) override {
        RecordingPhoneBridge::GetStaticObjectField(className, field);
        if (className == JniUtil::PlayerClassName && field == JniUtil::CurrentActivityField)
            return activity;
        return JavaObject();
    }
    JavaObject NewObject(const std::string& className, const JavaArgs& args) override {
        // Thrown before the base class is reached, so a failed creation leaves no New call behind
        // and the tests count successes only.
        if (failNew) throw JavaError("java.lang.ClassNotFoundException: " + className);
        return RecordingPhoneBridge::NewObject(className, args);
    }
    JavaValue CallMethod(const JavaObject& target, const std::string& method, JavaType returns,
                         const JavaArgs& args) override {
        if (failCalls) throw JavaError("java.lang.IllegalArgumentException");
        return RecordingPhoneBridge::CallMethod(target, method, returns, args);
    }

    JavaObject activity{900, "android.app.Activity"};
    bool failNew = false;
    bool failCalls = false;
};

class PluginBridgeTest : public ::testing::Test {
protected:
    PluginBridgeTest() {
        // The bridge classes and Sdks keep static state. It is cleared here and again in the
        // destructor, since an object made in one test would otherwise count as already
        // initialised in the next.
        Sdks::Reset();
        Sdks::SetPhone(phone);
        CorvelAndroidVibrations::Reset();
        CorvelRatePopup::Reset();
    }
    ~PluginBridgeTest() override {
        CorvelAndroidVibrations::Reset();
        CorvelRatePopup::Reset();
        Sdks::Reset();
    }

    // Keeps the order of recording, so the tests can index the result; the activity lookups fall
    // out as a kind of their own.
    std::vector<PhoneCall> CallsOf(PhoneCall::Kind kind) const {
        std::vector<PhoneCall> out;
        for (auto& c : phone->calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }

    std::shared_ptr<PhoneWithActivity> phone = std::make_shared<PhoneWithActivity>();
};

TEST_F(PluginBridgeTest, InitMakesTheObjectWithTheCurrentActivity) {
    CorvelAndroidVibrations::Init();
    EXPECT_TRUE(CorvelAndroidVibrations::initialised());
    auto made = CallsOf(PhoneCall::Kind::New);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, "com.larkwell.corvelnativeandroid.Vibrations");
    // The activity is the constructor's only argument.
    EXPECT_EQ(made[0].args, (JavaArgs{phone->activity}));
}

TEST_F(PluginBridgeTest, VibrateBeforeInitDoesNothing) {
    CorvelAndroidVibrations::Vibrate(2);
    EXPECT_TRUE(CallsOf(PhoneCall::Kind::Method).empty());
}

TEST_F(PluginBridgeTest, IntensityToAmplitude) {
    CorvelAndroidVibrations::Init();
    // Three kinds repeat with a period of 3: intensity 7 leaves 1 and gives 128. A plain C++
    // remainder of -1 would stay -1, but the expected result is kind 2, so 255; likewise -3 lands
    // on kind 0, so 1.
    struct Case {
        int intensity;
        int amplitude;
    } cases[] = {
        {0, 1},
        {1, 128},
        {2, 255},
        {3, 1},
        {4, 128},
        {7, 128},
        // Below zero the kinds wrap the same way instead of going negative,
        // which Android would refuse.
        {-1, 255},
        {-3, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.intensity);
        // Drops the calls of Init and of earlier rows, so the one call counted below belongs to
        // this row. The plugin object itself stays.
        phone->Clear();
        CorvelAndroidVibrations::Vibrate(c.intensity);
        auto calls = CallsOf(PhoneCall::Kind::Method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].member, "vibrate");
        EXPECT_EQ(calls[0].args, (JavaArgs{c.amplitude}));
    }
}

TEST_F(PluginBridgeTest, JavaFailuresAreLoggedAndGoNoFurther) {
    DebugCapture capture;
    phone->failNew = true;
    EXPECT_NO_THROW(CorvelAndroidVibrations::Init());
    EXPECT_FALSE(CorvelAndroidVibrations::initialised());
    // With no object made there is nothing to call, so this neither records a call nor logs a
    // warning.
    EXPECT_NO_THROW(CorvelAndroidVibrations::Vibrate(1));
    EXPECT_TRUE(CallsOf(PhoneCall::Kind::Method).empty());

    phone->failNew = false;
    // A failed Init can be repeated. This one succeeds, so the next failure comes from the method
    // call and not from the creation.
    CorvelAndroidVibrations::Init();
    phone->failCalls = true;
    EXPECT_NO_THROW(CorvelAndroidVibrations::Vibrate(1));
    // The popup object is still created here, as only method calls fail now; the failure comes
    // from showing it.
    EXPECT_NO_THROW(CorvelRatePopup::ShowRatePopup());
    auto warnings = capture.Texts(Debug::Level::Warning);
    // One warning each for the failed creation, the failed vibration and the failed popup. The
    // Vibrate without an object adds none, otherwise there would be four.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("ClassNotFoundException"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("IllegalArgumentException"), std::string::npos) << warnings[1];
}

TEST_F(PluginBridgeTest, RatePopupIsMadeOnceAndShownWithTheProductName) {
    CorvelRatePopup::ShowRatePopup();
    CorvelRatePopup::ShowRatePopup();
    auto made = CallsOf(PhoneCall::Kind::New);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, "com.larkwell.corvelnativeandroid.RatePopup");
    EXPECT_EQ(made[0].args, (JavaArgs{phone->activity}));
    auto shown = CallsOf(PhoneCall::Kind::Method);
    ASSERT_EQ(shown.size(), 2u);
    for (auto& s : shown) {
        EXPECT_EQ(s.member, "show");
        // Both calls go to the object made by the first one, which shows that it is kept between
        // calls.
        EXPECT_EQ(s.objectId, made[0].objectId);
        EXPECT_EQ(s.args, (JavaArgs{std::string("Tanglo")}));
    }
}

TEST_F(PluginBridgeTest, RatePopupTriesAgainAfterACreationFailure) {
    phone->failNew = true;
    CorvelRatePopup::ShowRatePopup();
    phone->failNew = false;
    CorvelRatePopup::ShowRatePopup();
    // The failed attempt must not be remembered as done. The single New call is the second
    // attempt, since a failed creation is not recorded, and the single method call shows that the
    // first attempt stopped before showing anything.
    EXPECT_EQ(CallsOf(PhoneCall::Kind::New).size(), 1u);
    EXPECT_EQ(CallsOf(PhoneCall::Kind::Method).size(), 1u);
}

}  // namespace
}  // namespace tanglo
