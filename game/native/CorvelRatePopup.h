// The maker's Android rate dialog as the game reaches it: made once with the
// current activity, then shown with the game's name.
#pragma once

#include "platform/core/WorldLocal.h"
#include "platform/sdk/IPhoneBridge.h"

namespace tanglo {

class CorvelRatePopup {
public:
    static constexpr const char* AndroidClassName = "com.larkwell.corvelnativeandroid.RatePopup";
    // The application's product name, as the dialog shows it.
    static constexpr const char* ProductName = "Tanglo";

    // A Java failure is logged; the game goes on without the dialog.
    static void ShowRatePopup();

    // Forgets the object (a fresh launch).
    static void Reset() { _class = JavaObject(); }

private:
    // Made through the world's phone bridge, so one per world.
    struct ClassTag {};
    static inline const WorldValue<JavaObject, ClassTag> _class{};
};

}  // namespace tanglo
