// Calls into the phone's Java side, for the maker's plugin classes
// (vibration, rate dialog, mail): make an object of a class with
// constructor arguments, call its methods or a class's static methods, read
// a static object field. A failing Java call throws JavaError; callers
// decide whether to swallow it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

// A Java object held by the bridge; empty for "none" (Java null).
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(uint64_t id, std::string className) : _id(id), _className(std::move(className)) {}

    explicit operator bool() const { return _id != 0; }
    uint64_t id() const { return _id; }
    const std::string& className() const { return _className; }
    bool operator==(const JavaObject& o) const { return _id == o._id; }

private:
    uint64_t _id = 0;
    std::string _className;
};

enum class JavaType { Void, Bool, Int, String, Object };

// An argument or result: nothing (void / null), bool, int, float, string or
// an object.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IPhoneBridge {
public:
    virtual ~IPhoneBridge() = default;

    // Whether calls reach a real Android runtime.
    virtual bool IsAndroid() const = 0;
    virtual JavaObject NewObject(const std::string& className, const JavaArgs& args) = 0;
    // `returns` says which Java method signature to call; the result holds
    // that type (nothing for Void).
    virtual JavaValue CallMethod(const JavaObject& target, const std::string& method,
                                 JavaType returns, const JavaArgs& args) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 JavaType returns, const JavaArgs& args) = 0;
    virtual JavaObject GetStaticObjectField(const std::string& className,
                                            const std::string& field) = 0;

    // Typed forms. A bridge answering with another type than asked is a
    // JavaError.
    void CallVoid(const JavaObject& target, const std::string& method, const JavaArgs& args = {});
    bool CallBool(const JavaObject& target, const std::string& method, const JavaArgs& args = {});
    int CallInt(const JavaObject& target, const std::string& method, const JavaArgs& args = {});
    std::string CallString(const JavaObject& target, const std::string& method,
                           const JavaArgs& args = {});
    void CallStaticVoid(const std::string& className, const std::string& method,
                        const JavaArgs& args = {});
    template <class T>
    T CallStaticAs(const std::string& className, const std::string& method,
                   const JavaArgs& args = {});

    // The Java type a C++ result type maps to.
    template <class T>
    static constexpr JavaType TypeOf();
    // The value as T, or a JavaError naming `what`.
    template <class T>
    static T As(const JavaValue& v, const std::string& what);
    // A value as JSON for event lists: objects as {"object": class, "id": n}.
    static nlohmann::json ToJson(const JavaValue& v);
    // The Java default of a type: false, 0, "", none.
    static JavaValue DefaultOf(JavaType type);
};

template <class T>
constexpr JavaType IPhoneBridge::TypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return JavaType::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return JavaType::Int;
    else if constexpr (std::is_same_v<T, std::string>)
        return JavaType::String;
    else if constexpr (std::is_same_v<T, JavaObject>)
        return JavaType::Object;
    else
        static_assert(sizeof(T) == 0, "bool, int, std::string or JavaObject results only");
}

template <class T>
T IPhoneBridge::As(const JavaValue& v, const std::string& what) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    throw JavaError(what + " did not return the expected type");
}

template <class T>
T IPhoneBridge::CallStaticAs(const std::string& className, const std::string& method,
                             const JavaArgs& args) {
    return As<T>(CallStatic(className, method, TypeOf<T>(), args), className + "." + method);
}

}  // namespace tanglo
