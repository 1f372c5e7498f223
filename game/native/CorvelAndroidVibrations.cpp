#include "game/native/CorvelAndroidVibrations.h"

#include "platform/core/Debug.h"
#include "platform/sdk/JniUtil.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

void CorvelAndroidVibrations::Init() {
    try {
        _class = Sdks::Phone().NewObject(ClassName, {JniUtil::CurrentActivity()});
    } catch (const std::exception& e) {
        _class = JavaObject();
        Debug::LogWarning(std::string("CorvelAndroidVibrations: no vibration plugin: ") + e.what());
    }
}

int CorvelAndroidVibrations::Amplitude(int intensity) {
    // A negative intensity would give a negative amplitude, which Android
    // refuses with an exception; wrapping it like the others keeps every
    // request a valid one.
    int step = ((intensity % 3) + 3) % 3;
    return step * 127 + 1;
}

void CorvelAndroidVibrations::Vibrate(int intensity) {
    if (!_class.Get()) return;
    try {
        Sdks::Phone().CallVoid(_class, "vibrate", {Amplitude(intensity)});
    } catch (const std::exception& e) {
        // A haptic that fails must never stop play.
        Debug::LogWarning(std::string("CorvelAndroidVibrations: vibrate failed: ") + e.what());
    }
}

}  // namespace tanglo
