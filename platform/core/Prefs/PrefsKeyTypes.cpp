/*
 * Checks a preference value against the type declared for its key. Key() and Prefix() collect the
 * declarations and return the object for chaining, TypeOf() picks the one that applies, and Fit()
 * compares it with the type the value holds.
 */
#include "platform/core/Prefs/PrefsKeyTypes.h"

namespace tanglo {

namespace {

PrefsKeyTypes::Type TypeOfValue(const MemoryPrefs::Value& v) {
    if (std::holds_alternative<int>(v)) return PrefsKeyTypes::Type::Int;
    if (std::holds_alternative<float>(v)) return PrefsKeyTypes::Type::Float;
    return PrefsKeyTypes::Type::String;
}

}  // namespace

PrefsKeyTypes& PrefsKeyTypes::Key(std::string key, Type type) {
    _keys.emplace_back(std::move(key), type);
    return *this;
}

PrefsKeyTypes& PrefsKeyTypes::Prefix(std::string prefix, Type type) {
    _prefixes.emplace_back(std::move(prefix), type);
    return *this;
}

std::optional<PrefsKeyTypes::Type> PrefsKeyTypes::TypeOf(const std::string& key) const {
    for (const auto& [k, t] : _keys)
        if (k == key) return t;
    std::optional<Type> found;
    size_t longest = 0;
    // With "Skin_" and "Skin_Hat_" declared, "Skin_Hat_Red" takes the second, whatever their
    // order. For the same prefix declared twice the later one wins, because of the >=, while for
    // exact keys the first wins.
    for (const auto& [p, t] : _prefixes)
        if (key.size() >= p.size() && key.compare(0, p.size(), p) == 0 && p.size() >= longest) {
            found = t;
            longest = p.size();
        }
    return found;
}

const char* PrefsKeyTypes::Name(Type type) {
    switch (type) {
        case Type::Int:
            return "an int";
        case Type::Float:
            return "a float";
        case Type::String:
            return "a string";
    }
    return "?";
}

bool PrefsKeyTypes::Fit(const std::string& key, MemoryPrefs::Value& value, std::string& why) const {
    std::optional<Type> want = TypeOf(key);
    if (!want) return true;
    Type have = TypeOfValue(value);
    if (have == *want) return true;
    // The one conversion made: 3 becomes 3.0f in the caller's value. A float under an int key is
    // refused.
    if (have == Type::Int && *want == Type::Float) {
        value.emplace<float>(static_cast<float>(std::get<int>(value)));
        return true;
    }
    why = std::string(Name(have)) + ", expected " + Name(*want);
    return false;
}

}  // namespace tanglo
