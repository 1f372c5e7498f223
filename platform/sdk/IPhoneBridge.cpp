/*
 * Builds the typed Java calls on the bridge's virtual CallMethod and CallStatic, so an
 * implementation supplies only the untyped ones. Wrappers with a result ask for one Java type and
 * unpack the answer with As, which throws a JavaError naming class and method on a mismatch.
 * ToJson and DefaultOf work on values alone and need no bridge.
 */
#include "platform/sdk/IPhoneBridge.h"

#include <nlohmann/json.hpp>

namespace tanglo {

void IPhoneBridge::CallVoid(const JavaObject& target, const std::string& method,
                            const JavaArgs& args) {
    // The result is dropped unchecked, so a bridge that answers with a value here raises no type
    // error.
    CallMethod(target, method, JavaType::Void, args);
}

bool IPhoneBridge::CallBool(const JavaObject& target, const std::string& method,
                            const JavaArgs& args) {
    // The JavaType asked for and the type given to As must change together, or each call ends in a
    // JavaError.
    return As<bool>(CallMethod(target, method, JavaType::Bool, args),
                    target.className() + "." + method);
}

int IPhoneBridge::CallInt(const JavaObject& target, const std::string& method,
                          const JavaArgs& args) {
    return As<int>(CallMethod(target, method, JavaType::Int, args),
                   target.className() + "." + method);
}

std::string IPhoneBridge::CallString(const JavaObject& target, const std::string& method,
                                     const JavaArgs& args) {
    return As<std::string>(CallMethod(target, method, JavaType::String, args),
                           target.className() + "." + method);
}

void IPhoneBridge::CallStaticVoid(const std::string& className, const std::string& method,
                                  const JavaArgs& args) {
    CallStatic(className, method, JavaType::Void, args);
}

nlohmann::json IPhoneBridge::ToJson(const JavaValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using T = std::decay_t<decltype(x)>;
            // Nothing and objects need their own branches; the last one relies on json being
            // constructible from bool, int, float and string. An empty object becomes null, just
            // like a void result.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, JavaObject>)
                return x ? nlohmann::json{{"object", x.className()}, {"id", x.id()}}
                         : nlohmann::json(nullptr);
            else
                return x;
        },
        v);
}

JavaValue IPhoneBridge::DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return std::monostate{};
        case JavaType::Bool:
            return false;
        case JavaType::Int:
            return 0;
        case JavaType::String:
            // Spelled out because a bare "" could select the variant's bool under older C++17
            // rules.
            return std::string();
        case JavaType::Object:
            // An empty JavaObject rather than monostate, so that As<JavaObject> accepts it.
            return JavaObject();
    }
    return std::monostate{};
}

}  // namespace tanglo
