// Helpers for the phone plugin layer: the current Android activity, and
// guarded static Java calls that do nothing (or give their default) off
// Android and swallow Java errors on it. They go through the current phone
// bridge (Sdks::Phone).
#pragma once

#include <string>

#include "platform/sdk/IPhoneBridge.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

class JniUtil {
public:
    // The engine's Android player class and its static activity field.
    static constexpr const char* PlayerClassName = "com.tanglo.platform.GamePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";

    // None when there is no activity or reading it fails.
    static JavaObject CurrentActivity();
    static void StaticCall(const std::string& methodName, const std::string& androidJavaClass);
    template <class T>
    static T StaticCall(const std::string& methodName, T defaultValue,
                        const std::string& androidJavaClass);
};

template <class T>
T JniUtil::StaticCall(const std::string& methodName, T defaultValue,
                      const std::string& androidJavaClass) {
    IPhoneBridge& bridge = Sdks::Phone();
    if (!bridge.IsAndroid()) return defaultValue;
    try {
        return bridge.CallStaticAs<T>(androidJavaClass, methodName);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

}  // namespace tanglo
