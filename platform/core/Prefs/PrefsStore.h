// The key-value preference store the game keeps its progress in: ints,
// floats and strings under string keys. Implementations decide where the
// values live (a file, memory, the browser's storage).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A get of a missing key, or of a key holding another type, returns the
    // default: an int is not a float and neither is a string.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue) const = 0;
    // A set replaces the key's value whatever its type was. Values that
    // could not be written back (non-finite floats, text that is not UTF-8)
    // are refused with an error line and change nothing.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes the values outlive the process; false (with an error line) when
    // that failed. Sets are only kept in memory until then.
    virtual bool Save() = 0;
    // A value changed since the last successful Save (a set to the value a
    // key already holds changes nothing).
    virtual bool HasUnsavedChanges() const = 0;

    // Every key with its value, {"LevelKey": 3, "ActiveSkin_Hoop": "default"}.
    virtual nlohmann::json ToJson() const = 0;
};

}  // namespace tanglo
