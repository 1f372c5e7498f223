#include "platform/sdk/JniUtil.h"

namespace tanglo {

JavaObject JniUtil::CurrentActivity() {
    try {
        return Sdks::Phone().GetStaticObjectField(PlayerClassName, CurrentActivityField);
    } catch (const std::exception&) {
        return JavaObject();
    }
}

void JniUtil::StaticCall(const std::string& methodName, const std::string& androidJavaClass) {
    IPhoneBridge& bridge = Sdks::Phone();
    if (!bridge.IsAndroid()) return;
    try {
        bridge.CallStaticVoid(androidJavaClass, methodName);
    } catch (const std::exception&) {
        // Plugin calls are best effort; a missing class must not stop the game.
    }
}

}  // namespace tanglo
