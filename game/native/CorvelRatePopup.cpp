/*
 * Shows the Android rate dialog through the phone bridge, keeping its Java object for later calls.
 */
#include "game/native/CorvelRatePopup.h"

#include "platform/core/Debug.h"
#include "platform/sdk/JniUtil.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

void CorvelRatePopup::ShowRatePopup() {
    try {
        IPhoneBridge& phone = Sdks::Phone();
        // If creation throws, _class stays empty and the next call tries again.
        if (!_class.Get()) _class = phone.NewObject(AndroidClassName, {JniUtil::CurrentActivity()});
        phone.CallVoid(_class, "show", {std::string(ProductName)});
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("CorvelRatePopup: the rate dialog failed: ") + e.what());
    }
}

}  // namespace tanglo
