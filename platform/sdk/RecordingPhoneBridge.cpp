/*
 * Turns each accepted call into a PhoneCall, records it, then answers from results and failures
 * kept by class and method name. The call list is always filled; the shared event list only if one
 * was given. Clear empties the calls but leaves set results, set failures and the id counter
 * alone.
 */
#include "platform/sdk/RecordingPhoneBridge.h"

#include <nlohmann/json.hpp>

namespace tanglo {

namespace {

const char* KindName(PhoneCall::Kind k) {
    switch (k) {
        case PhoneCall::Kind::New:
            return "new";
        case PhoneCall::Kind::Method:
            return "call";
        case PhoneCall::Kind::Static:
            return "staticCall";
        case PhoneCall::Kind::Field:
            return "staticField";
    }
    return "call";
}

// The type must match exactly, with no conversion: a result set as int 1 does not hold for Bool,
// so Answer falls back to the default.
bool Holds(const JavaValue& v, JavaType t) {
    switch (t) {
        case JavaType::Void:
            return std::holds_alternative<std::monostate>(v);
        case JavaType::Bool:
            return std::holds_alternative<bool>(v);
        case JavaType::Int:
            return std::holds_alternative<int>(v);
        case JavaType::String:
            return std::holds_alternative<std::string>(v);
        case JavaType::Object:
            return std::holds_alternative<JavaObject>(v);
    }
    return false;
}

}  // namespace

RecordingPhoneBridge::RecordingPhoneBridge(std::shared_ptr<SdkEvents> events)
    : _events(std::move(events)) {}

void RecordingPhoneBridge::Record(PhoneCall call) {
    if (_events) {
        nlohmann::json args = nlohmann::json::array();
        for (auto& a : call.args) args.push_back(ToJson(a));
        nlohmann::json e = {{"sdk", "phone"},
                            {"type", KindName(call.kind)},
                            {"class", call.className},
                            {"args", args}};
        if (!call.member.empty())
            e[call.kind == PhoneCall::Kind::Field ? "field" : "method"] = call.member;
        // Id 0 means no object, so static calls and field reads carry no "object" entry.
        if (call.objectId) e["object"] = call.objectId;
        _events->Record(std::move(e));
    }
    // Moved last, because the event above is built from the same call.
    _calls.push_back(std::move(call));
}

// The key has no object id or arguments, so all objects of a class share one answer. Failures are
// looked up first: a result set later for the same method does not lift one.
JavaValue RecordingPhoneBridge::Answer(const std::string& className, const std::string& method,
                                       JavaType returns) const {
    if (auto f = _failures.find({className, method}); f != _failures.end())
        throw JavaError(className + "." + method + ": " + f->second);
    auto it = _results.find({className, method});
    if (it != _results.end() && Holds(it->second, returns)) return it->second;
    return DefaultOf(returns);
}

// The type is not checked here but when the method is called. Setting again replaces the earlier
// result.
void RecordingPhoneBridge::SetResult(const std::string& className, const std::string& method,
                                     JavaValue result) {
    _results[{className, method}] = std::move(result);
}

void RecordingPhoneBridge::SetFailure(const std::string& className, const std::string& method,
                                      std::string message) {
    _failures[{className, method}] = std::move(message);
}

// Ids count up from 1, so a made object never has the 0 that stands for none. Answer is not asked,
// so a set failure cannot stop a creation.
JavaObject RecordingPhoneBridge::NewObject(const std::string& className, const JavaArgs& args) {
    JavaObject obj(_nextId++, className);
    Record({PhoneCall::Kind::New, className, "", args, obj.id()});
    return obj;
}

JavaValue RecordingPhoneBridge::CallMethod(const JavaObject& target, const std::string& method,
                                           JavaType returns, const JavaArgs& args) {
    // Thrown before Record, so a call on none leaves no trace in the calls or events, unlike one
    // that fails in Answer.
    if (!target) throw JavaError("call of " + method + " on a null object");
    Record({PhoneCall::Kind::Method, target.className(), method, args, target.id()});
    return Answer(target.className(), method, returns);
}

JavaValue RecordingPhoneBridge::CallStatic(const std::string& className, const std::string& method,
                                           JavaType returns, const JavaArgs& args) {
    Record({PhoneCall::Kind::Static, className, method, args, 0});
    return Answer(className, method, returns);
}

JavaObject RecordingPhoneBridge::GetStaticObjectField(const std::string& className,
                                                      const std::string& field) {
    // Only the read is recorded; results and failures set for this name are not looked up.
    Record({PhoneCall::Kind::Field, className, field, {}, 0});
    return JavaObject();
}

}  // namespace tanglo
