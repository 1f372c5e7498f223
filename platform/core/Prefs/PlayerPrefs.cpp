/*
 * Each static call looks the store up again through Current(), so it follows both a newly
 * installed store and a change of current world. The slot always holds a store, and the rest of
 * the class relies on that.
 */
#include "platform/core/Prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

namespace {

struct StoreSlot {
    std::shared_ptr<PrefsStore> store = std::make_shared<MemoryPrefs>();
};

// Each world reads and writes its own store (a store set before the world
// was built is the one it starts on).
std::shared_ptr<PrefsStore>& Current() {
    return WorldLocalCarried<StoreSlot>().store;
}

}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PrefsStore> store) {
    // Null becomes an empty MemoryPrefs so that Store() can dereference without a check. Values in
    // the replaced store are not carried over.
    Current() = store ? std::move(store) : std::make_shared<MemoryPrefs>();
}

// The reference is good only while something owns the store, and SetStore drops the slot's
// ownership. Code that keeps the store across such a call needs SharedStore().
PrefsStore& PlayerPrefs::Store() {
    return *Current();
}
std::shared_ptr<PrefsStore> PlayerPrefs::SharedStore() {
    return Current();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}
nlohmann::json PlayerPrefs::ToJson() {
    return Store().ToJson();
}

}  // namespace tanglo
