// Preferences held in memory only: the store of tests and the headless sim,
// and the table the file-backed store keeps between loads and saves.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/core/Prefs/PrefsStore.h"

namespace tanglo {

class PrefsKeyTypes;

class MemoryPrefs : public PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    MemoryPrefs() = default;
    // Starts from the values of a JSON object; throws as Assign does.
    explicit MemoryPrefs(const nlohmann::json& values) { Assign(values); }

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override {
        _changed = false;
        return true;
    }
    bool HasUnsavedChanges() const override { return _changed; }
    nlohmann::json ToJson() const override;

    // Replaces every value with those of {"key": int | float | string, ...}.
    // Outside input (the sim's start command): on the first entry the store
    // cannot hold, or of another type than `types` gives its key, it throws
    // std::invalid_argument naming that entry, and changes nothing.
    void Assign(const nlohmann::json& values, const PrefsKeyTypes* types = nullptr);

    // The stored form of a JSON value: integers in int range become ints,
    // other numbers floats (when finite as float), strings strings; false
    // for anything else (null, bool, arrays, objects, huge integers).
    static bool FromJson(const nlohmann::json& j, Value& out);

protected:
    // Every change goes through here, so the unsaved flag cannot be missed.
    void Put(const std::string& key, Value value);

    std::map<std::string, Value> _values;
    bool _changed = false;

private:
    // Keys and strings must survive a JSON round trip.
    static bool Writable(const std::string& text);
    bool CheckKey(const std::string& key) const;
};

}  // namespace tanglo
