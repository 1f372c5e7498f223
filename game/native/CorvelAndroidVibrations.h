// The maker's Android vibration plugin as the game reaches it: one object
// made with the current activity, asked to vibrate at one of three
// amplitudes.
#pragma once

#include "platform/core/WorldLocal.h"
#include "platform/sdk/IPhoneBridge.h"

namespace tanglo {

class CorvelAndroidVibrations {
public:
    static constexpr const char* ClassName = "com.larkwell.corvelnativeandroid.Vibrations";

    // Makes the plugin object. A Java failure is logged and leaves none,
    // so later vibrations do nothing.
    static void Init();
    // Amplitude (intensity mod 3) * 127 + 1: 0 -> 1, 1 -> 128, 2 -> 255,
    // wrapping on. Nothing before Init; a Java failure is logged.
    static void Vibrate(int intensity);
    // The amplitude Vibrate sends, always within Android's 1..255.
    static int Amplitude(int intensity);

    static bool initialised() { return static_cast<bool>(_class.Get()); }
    // Forgets the object (a fresh launch).
    static void Reset() { _class = JavaObject(); }

private:
    // Made through the world's phone bridge, so one per world.
    struct ClassTag {};
    static inline const WorldValue<JavaObject, ClassTag> _class{};
};

}  // namespace tanglo
