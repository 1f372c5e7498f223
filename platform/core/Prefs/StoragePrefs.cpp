/*
 * Mirrors the in-memory values of MemoryPrefs into one named text. The constructor loads that text
 * once, after which reads are served from memory, and each set or delete changes memory first and
 * then calls Save(), which writes the whole document again. Load() and Save() share _written, the
 * text known to be in storage, and _mustSetAside, which blocks writing until the unreadable
 * original has a copy.
 */
#include "platform/core/Prefs/StoragePrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace tanglo {

StoragePrefs::StoragePrefs(std::shared_ptr<TextStorage> storage, std::string name)
    : _storage(std::move(storage)), _name(std::move(name)) {
    Load();
}

void StoragePrefs::Load() {
    std::optional<std::string> text = _storage->Read(_name);
    if (!text) return;
    std::string problem;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
        if (!doc.is_object())
            problem = std::string("a JSON ") + doc.type_name() + ", not an object";
    } catch (const nlohmann::json::parse_error& e) {
        problem = "not valid JSON at byte " + std::to_string(e.byte);
    }
    std::string dropped;
    if (problem.empty()) {
        for (auto& [key, j] : doc.items()) {
            // One bad value does not cost the others: readable keys are kept, and the dropped ones
            // are named in the warning.
            if (Value v; FromJson(j, v))
                _values.emplace(key, std::move(v));
            else
                dropped += (dropped.empty() ? "\"" : ", \"") + key + "\"";
        }
        if (dropped.empty()) {
            // The raw text is remembered, not a fresh dump, so a text with other spacing or key
            // order is rewritten by the next Save() even with equal values.
            _written = *text;
            return;
        }
        problem = "values that are no int, float or string: " + dropped;
    }
    _unreadable = *text;
    std::string why;
    if (_storage->Write(SetAsideName(), _unreadable, why)) {
        Debug::LogWarning("Preferences \"" + _name + "\": " + problem +
                          "; the original is kept as \"" + SetAsideName() + "\"");
    } else {
        Debug::LogWarning("Preferences \"" + _name + "\": " + problem +
                          "; could not keep the original (" + why + "), so it is not written over");
        _mustSetAside = true;
    }
}

bool StoragePrefs::Save() {
    std::string why;
    // The copy must succeed before the main name is written, or the only original would be lost.
    // While it fails, Save() returns false and tries the copy again on the next call.
    if (_mustSetAside) {
        if (!_storage->Write(SetAsideName(), _unreadable, why)) {
            Debug::LogError("Preferences: not saving over \"" + _name +
                            "\", which could not be read nor kept aside: " + why);
            return false;
        }
        _mustSetAside = false;
    }
    std::string text;
    try {
        text = ToJson().dump();
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("Preferences: cannot serialise: ") + e.what());
        return false;
    }
    if (text == _written) return true;
    if (!_storage->Write(_name, text, why)) {
        Debug::LogError("Preferences: cannot write \"" + _name + "\": " + why);
        return false;
    }
    _written = std::move(text);
    return true;
}

void StoragePrefs::SetInt(const std::string& key, int value) {
    MemoryPrefs::SetInt(key, value);
    // The result is not passed on. After a failed write the value stays in memory and _written is
    // unchanged, so the next Save() tries the whole document again.
    Save();
}

void StoragePrefs::SetFloat(const std::string& key, float value) {
    MemoryPrefs::SetFloat(key, value);
    Save();
}

void StoragePrefs::SetString(const std::string& key, const std::string& value) {
    MemoryPrefs::SetString(key, value);
    Save();
}

void StoragePrefs::DeleteKey(const std::string& key) {
    MemoryPrefs::DeleteKey(key);
    Save();
}

void StoragePrefs::DeleteAll() {
    MemoryPrefs::DeleteAll();
    Save();
}

}  // namespace tanglo
