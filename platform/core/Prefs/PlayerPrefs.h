// The preference store as game code reaches it: static calls forwarding to
// the current world's store, which is memory-only until the app (or a test)
// installs another.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Prefs/PrefsStore.h"

namespace tanglo {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    static nlohmann::json ToJson();

    // Installs the current store; null installs a fresh empty memory store.
    static void SetStore(std::shared_ptr<PrefsStore> store);
    static PrefsStore& Store();
    static std::shared_ptr<PrefsStore> SharedStore();
};

}  // namespace tanglo
