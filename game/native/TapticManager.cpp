/*
 * Turns each haptic request into one recorded event and one publisher vibration, both held back
 * while the switch is off. A second path drives the phone's vibrator directly and sets it up on
 * first use. The switch and the set-up flag are world values.
 */
#include "game/native/TapticManager.h"

#include <nlohmann/json.hpp>

#include "game/native/CorvelAndroidVibrations.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

void Request(nlohmann::json event) {
    // Checked before recording, so a request made while haptics are off leaves no event either.
    if (!TapticManager::TapticEnabled) return;
    event["sdk"] = "haptic";
    Sdks::Events().Record(std::move(event));
    Sdks::Publisher().Vibrate();
}

}  // namespace

void TapticManager::Impact(ImpactFeedback feedback) {
    Request({{"type", "impact"}, {"kind", ImpactFeedbackName(feedback)}});
}

void TapticManager::Notification(NotificationFeedback feedback) {
    Request({{"type", "notification"}, {"kind", NotificationFeedbackName(feedback)}});
}

void TapticManager::Selection() {
    Request({{"type", "selection"}});
}

void TapticManager::Reset() {
    TapticEnabled = false;
    _isAndroidInit = false;
    CorvelAndroidVibrations::Reset();
}

void TapticManager::InitAndroidOnce() {
    if (_isAndroidInit) return;
    CorvelAndroidVibrations::Init();
    // Set after Init returns, so an Init that throws is tried again on the next call.
    _isAndroidInit = true;
}

void TapticManager::_platformTapticImpact(int style) {
    InitAndroidOnce();
    CorvelAndroidVibrations::Vibrate(style);
}

void TapticManager::_platformTapticNotification(int type) {
    InitAndroidOnce();
    CorvelAndroidVibrations::Vibrate(type);
}

void TapticManager::_platformTapticSelection() {
    InitAndroidOnce();
    CorvelAndroidVibrations::Vibrate(0);
}

bool TapticManager::_platformTapticIsSupport() {
    InitAndroidOnce();
    return true;
}

}  // namespace tanglo
