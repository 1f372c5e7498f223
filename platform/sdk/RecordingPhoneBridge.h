// The phone bridge off the phone: every call is recorded (what kind, class,
// method, arguments) and answered with Java's defaults (false, 0, "", none)
// unless a result was set for it. New objects are stand-ins that record the
// calls made on them, so a plugin's whole conversation can be checked.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IPhoneBridge.h"
#include "platform/sdk/SdkEvents.h"

namespace tanglo {

struct PhoneCall {
    enum class Kind { New, Method, Static, Field };
    Kind kind = Kind::Method;
    std::string className;
    // Method or field name; empty for New.
    std::string member;
    JavaArgs args;
    // The object called, or made by New; 0 for static calls.
    uint64_t objectId = 0;
};

class RecordingPhoneBridge : public IPhoneBridge {
public:
    explicit RecordingPhoneBridge(std::shared_ptr<SdkEvents> events = nullptr);

    bool IsAndroid() const override { return false; }
    JavaObject NewObject(const std::string& className, const JavaArgs& args) override;
    // A call on none is what Java calls a null pointer: a JavaError.
    JavaValue CallMethod(const JavaObject& target, const std::string& method, JavaType returns,
                         const JavaArgs& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType returns,
                         const JavaArgs& args) override;
    // Always none: the fields the game reads hold Android things.
    JavaObject GetStaticObjectField(const std::string& className,
                                    const std::string& field) override;

    const std::vector<PhoneCall>& calls() const { return _calls; }
    void Clear() { _calls.clear(); }
    // From now on, `method` of `className` (instance or static) answers
    // `result` when asked for that type.
    void SetResult(const std::string& className, const std::string& method, JavaValue result);
    // From now on, `method` of `className` is recorded and then fails with
    // a JavaError saying `message`, as a missing or broken plugin does.
    void SetFailure(const std::string& className, const std::string& method, std::string message);

private:
    JavaValue Answer(const std::string& className, const std::string& method,
                     JavaType returns) const;
    void Record(PhoneCall call);

    std::shared_ptr<SdkEvents> _events;
    std::vector<PhoneCall> _calls;
    std::map<std::pair<std::string, std::string>, JavaValue> _results;
    std::map<std::pair<std::string, std::string>, std::string> _failures;
    uint64_t _nextId = 1;
};

}  // namespace tanglo
