// Preferences kept as one JSON text in a TextStorage (the browser's
// localStorage). Every change is written at once, because a browser tab
// can be closed without warning; an unreadable text is kept under a second
// name and the game starts from defaults.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/Prefs/TextStorage.h"

namespace tanglo {

class StoragePrefs : public MemoryPrefs {
public:
    static constexpr const char* DefaultName = "tanglo.prefs";

    explicit StoragePrefs(std::shared_ptr<TextStorage> storage, std::string name = DefaultName);

    // Where an unreadable text was copied to before starting fresh.
    std::string SetAsideName() const { return _name + ".unreadable"; }

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes only when the values differ from what was last written, so a
    // value set every frame costs nothing.
    bool Save() override;

private:
    void Load();

    std::shared_ptr<TextStorage> _storage;
    std::string _name;
    std::string _written;
    // Holds what could not be read until it is kept elsewhere.
    bool _mustSetAside = false;
    std::string _unreadable;
};

}  // namespace tanglo
