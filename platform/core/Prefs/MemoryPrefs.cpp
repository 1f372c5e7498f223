/*
 * Holds typed preferences in one map and flags changes made since the last save. Setters first
 * check that the key and value can be written as JSON, then Put stores the value and raises the
 * flag. Getters fall back to the caller's default. ToJson and FromJson convert between the map and
 * JSON, and Assign builds a complete new table before replacing the old one.
 */
#include "platform/core/Prefs/MemoryPrefs.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Prefs/PrefsKeyTypes.h"

namespace tanglo {

// dump throws on invalid UTF-8, so a trial run applies the same rule that a later save will meet.
bool MemoryPrefs::Writable(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool MemoryPrefs::CheckKey(const std::string& key) const {
    if (Writable(key)) return true;
    Debug::LogError("Preferences: refused a key that is not valid UTF-8");
    return false;
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if matches the stored type exactly and nothing is converted: a key set as the float 3
    // gives GetInt's default, not 3.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    if (!CheckKey(key)) return;
    Put(key, value);
}

void MemoryPrefs::SetFloat(const std::string& key, float value) {
    if (!CheckKey(key)) return;
    // JSON has no infinity or NaN; the library would write null, which FromJson refuses on the
    // next load.
    if (!std::isfinite(value)) {
        Debug::LogError("Preferences: refused a non-finite float for \"" + key + "\"");
        return;
    }
    Put(key, value);
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    if (!CheckKey(key)) return;
    if (!Writable(value)) {
        Debug::LogError("Preferences: refused a string that is not valid UTF-8 for \"" + key +
                        "\"");
        return;
    }
    Put(key, value);
}

bool MemoryPrefs::HasKey(const std::string& key) const {
    return _values.count(key) > 0;
}

void MemoryPrefs::Put(const std::string& key, Value value) {
    auto it = _values.find(key);
    // An equal value leaves the flag alone. Variants compare the held type first, so replacing int
    // 1 with float 1 counts as a change.
    if (it != _values.end() && it->second == value) return;
    _values.insert_or_assign(key, std::move(value));
    _changed = true;
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _changed = true;
}

void MemoryPrefs::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _changed = true;
}

nlohmann::json MemoryPrefs::ToJson() const {
    // Starting from an explicit object makes an empty table come out as {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    for (auto& entry : _values) {
        auto& slot = out[entry.first];
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
    return out;
}

bool MemoryPrefs::FromJson(const nlohmann::json& j, Value& out) {
    // Must come before the signed test, which is also true for unsigned numbers: there
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        // Unsigned JSON integers arrive as uint64; compare before narrowing.
        auto u = j.get<uint64_t>();
        // 2147483647 is accepted and 2147483648 refused.
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out.emplace<int>(static_cast<int>(u));
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return false;
        out.emplace<int>(static_cast<int>(i));
        return true;
    }
    if (j.is_number_float()) {
        auto f = static_cast<float>(j.get<double>());
        // A double beyond float range, such as 1e300, becomes infinite and is refused.
        if (!std::isfinite(f)) return false;
        out.emplace<float>(f);
        return true;
    }
    if (j.is_string()) {
        out.emplace<std::string>(j.get<std::string>());
        return true;
    }
    return false;
}

void MemoryPrefs::Assign(const nlohmann::json& values, const PrefsKeyTypes* types) {
    if (!values.is_object())
        throw std::invalid_argument(std::string("preferences must be a JSON object, got ") +
                                    values.type_name());
    // Filled completely before _values is touched, so a throw on a later entry leaves the table
    // and its flag unchanged.
    std::map<std::string, Value> next;
    for (auto& [key, j] : values.items()) {
        Value v;
        if (!FromJson(j, v))
            throw std::invalid_argument("preference \"" + key +
                                        "\": expected an int, a float or a string, got " +
                                        (j.is_number() ? j.dump() : std::string(j.type_name())));
        // With null types the entry is accepted on its JSON form alone.
        if (std::string why; types && !types->Fit(key, v, why))
            throw std::invalid_argument("preference \"" + key + "\": " + why);
        next.emplace(key, std::move(v));
    }
    // Compared before the move, which gives next's contents away. Assigning an identical table
    // does not raise the flag.
    if (next != _values) _changed = true;
    _values = std::move(next);
}

}  // namespace tanglo
