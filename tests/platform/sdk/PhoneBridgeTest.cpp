// The phone bridge off the phone records every call and answers Java's
// defaults; JniUtil does nothing off Android and swallows Java errors on it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/JniUtil.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

// Checks RecordingPhoneBridge directly and then JniUtil on top of it. The bridge keeps its calls
// in calls(), mirrors them as JSON into an SdkEvents if it was given one, and answers with
// defaults of the asked type unless SetResult named a value. JniUtil finds its bridge through
// Sdks::SetPhone and goes through to it only on Android, which FakeAndroidBridge claims to be so
// that the calls and their failures can be tested.
constexpr const char* kVibrations = "com.larkwell.corvelnativeandroid.Vibrations";

TEST(PhoneBridgeTest, ObjectsAndCallsAreRecordedWithTheirArguments) {
    auto events = std::make_shared<SdkEvents>();
    RecordingPhoneBridge bridge(events);
    // Reading a field is recorded too, as calls[0], so the creation below is found at index 1.
    JavaObject activity = bridge.GetStaticObjectField(JniUtil::PlayerClassName, "currentActivity");
    EXPECT_FALSE(activity) << "no activity off the phone";
    JavaObject vib = bridge.NewObject(kVibrations, {activity});
    ASSERT_TRUE(vib);
    EXPECT_EQ(vib.className(), kVibrations);
    bridge.CallVoid(vib, "vibrate", {128});
    bridge.CallStaticVoid(
        "com.mycompany.mail.Plugin", "sendMail",
        {std::string("support@tanglo.example"), std::string("Tanglo (TicketId: T48213702)"),
         std::string("body"), std::string("Send via...")});

    const auto& calls = bridge.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].kind, PhoneCall::Kind::New);
    EXPECT_EQ(calls[1].objectId, vib.id());
    EXPECT_EQ(calls[2].kind, PhoneCall::Kind::Method);
    // CallVoid got only the handle, so the class name in the record comes from the object.
    EXPECT_EQ(calls[2].className, kVibrations);
    EXPECT_EQ(calls[2].member, "vibrate");
    EXPECT_EQ(calls[2].args, (JavaArgs{128}));
    EXPECT_EQ(calls[3].kind, PhoneCall::Kind::Static);
    EXPECT_EQ(std::get<std::string>(calls[3].args[3]), "Send via...");

    auto drained = events->Drain();
    ASSERT_EQ(drained.size(), 4u);
    // In the expected value {nullptr} is an array with one null: the empty activity handle was
    // passed as an argument and is written as JSON null.
    EXPECT_EQ(drained[1], (nlohmann::json{{"sdk", "phone"},
                                          {"type", "new"},
                                          {"class", kVibrations},
                                          {"args", {nullptr}},
                                          {"object", vib.id()}}));
    EXPECT_EQ(drained[2]["method"], "vibrate");
    // Braces around one number make the array [128] in nlohmann::json, not the bare number.
    EXPECT_EQ(drained[2]["args"], (nlohmann::json{128}));
    EXPECT_EQ(drained[3]["type"], "staticCall");
}

TEST(PhoneBridgeTest, ResultsAreJavaDefaultsUnlessSet) {
    RecordingPhoneBridge bridge;
    JavaObject popup = bridge.NewObject("com.larkwell.corvelnativeandroid.RatePopup", {});
    EXPECT_FALSE(bridge.CallBool(popup, "isShown"));
    EXPECT_EQ(bridge.CallInt(popup, "count"), 0);
    EXPECT_EQ(bridge.CallString(popup, "name"), "");
    EXPECT_FALSE(bridge.CallStaticAs<JavaObject>("a.B", "get"));

    // Results are stored by class name and member, so the popup created earlier gets the new
    // answer as well.
    bridge.SetResult("com.larkwell.corvelnativeandroid.RatePopup", "count", 3);
    EXPECT_EQ(bridge.CallInt(popup, "count"), 3);
    // The stored 3 is an int and is not turned into true for a caller asking for a bool.
    EXPECT_FALSE(bridge.CallBool(popup, "count")) << "asked as another type: the default";
}

TEST(PhoneBridgeTest, CallOnNoObjectIsAJavaError) {
    RecordingPhoneBridge bridge;
    EXPECT_THROW(bridge.CallVoid(JavaObject(), "vibrate", {1}), JavaError);
    // The call is refused before it is recorded.
    EXPECT_TRUE(bridge.calls().empty());
}

// Stands for a bridge on a phone: static calls answer or fail as scripted.
class FakeAndroidBridge : public RecordingPhoneBridge {
public:
    bool IsAndroid() const override { return true; }
    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType returns,
                         const JavaArgs& args) override {
        // Thrown ahead of the base class's recording, so a broken call never shows up in calls().
        if (method == "broken") throw JavaError("java.lang.NoSuchMethodError: broken");
        return RecordingPhoneBridge::CallStatic(className, method, returns, args);
    }
    JavaObject GetStaticObjectField(const std::string&, const std::string&) override {
        throw JavaError("java.lang.ClassNotFoundException");
    }
};

class JniUtilTest : public ::testing::Test {
protected:
    // The phone bridge is held by Sdks outside the test object, so without this it would carry
    // over into the next test.
    void TearDown() override { Sdks::Reset(); }
};

TEST_F(JniUtilTest, OffAndroidStaticCallsGiveTheirDefaultWithoutTouchingJava) {
    auto bridge = std::make_shared<RecordingPhoneBridge>();
    // 42 is planted so that getting 7 back proves the bridge was not asked.
    bridge->SetResult("a.Plugin", "count", 42);
    Sdks::SetPhone(bridge);
    EXPECT_EQ(JniUtil::StaticCall<int>("count", 7, "a.Plugin"), 7);
    EXPECT_EQ(JniUtil::StaticCall<std::string>("name", std::string("none"), "a.Plugin"), "none");
    EXPECT_TRUE(JniUtil::StaticCall<bool>("ok", true, "a.Plugin"));
    JniUtil::StaticCall("show", "a.Plugin");
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_FALSE(JniUtil::CurrentActivity());
}

TEST_F(JniUtilTest, OnAndroidCallsGoThroughAndErrorsAreSwallowed) {
    auto bridge = std::make_shared<FakeAndroidBridge>();
    bridge->SetResult("a.Plugin", "count", 42);
    Sdks::SetPhone(bridge);
    EXPECT_EQ(JniUtil::StaticCall<int>("count", 7, "a.Plugin"), 42);
    EXPECT_EQ(JniUtil::StaticCall<int>("broken", 7, "a.Plugin"), 7);
    EXPECT_NO_THROW(JniUtil::StaticCall("broken", "a.Plugin"));
    JniUtil::StaticCall("show", "a.Plugin");
    EXPECT_FALSE(JniUtil::CurrentActivity()) << "a failing read gives none";
    // Only count and show are recorded. Both broken calls and the activity read throw in the fake
    // before the recording code is reached.
    ASSERT_EQ(bridge->calls().size(), 2u);
    EXPECT_EQ(bridge->calls()[1].member, "show");
}

}  // namespace
}  // namespace tanglo
