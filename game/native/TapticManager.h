// The haptic feedback the game asks for on taps, pins and rewards. It
// honours the player's vibration switch and hands every request to the
// publisher SDK's one phone vibration; the kind is recorded with the SDK
// events but does not change the vibration.
#pragma once

#include "game/native/ImpactFeedback.h"
#include "game/native/NotificationFeedback.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class TapticManager {
public:
    // Off until the settings read the player's switch.
    struct EnabledTag {};
    static inline const WorldValue<bool, EnabledTag> TapticEnabled{};

    static void Impact(ImpactFeedback feedback);
    static void Notification(NotificationFeedback feedback);
    static void Selection();
    static bool IsSupport() { return true; }

    // Back to a fresh launch: haptics off, the native vibration object
    // forgotten.
    static void Reset();

private:
    friend class TapticManagerPlatformTest;

    // The phone plugin's own vibration path, with amplitudes per kind.
    // Nothing in the game uses it; the publisher's vibration serves.
    static void _platformTapticImpact(int style);
    static void _platformTapticNotification(int type);
    static void _platformTapticSelection();
    static bool _platformTapticIsSupport();
    static void InitAndroidOnce();

    struct AndroidInitTag {};
    static inline const WorldValue<bool, AndroidInitTag> _isAndroidInit{};
};

}  // namespace tanglo
