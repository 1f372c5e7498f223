// The value type a game expects under each of its preference keys, given
// to the stores so a file or a script holding "seven" for the level is
// reported and set aside rather than read as a silent default.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Prefs/MemoryPrefs.h"

namespace tanglo {

class PrefsKeyTypes {
public:
    enum class Type { Int, Float, String };

    PrefsKeyTypes& Key(std::string key, Type type);
    // Every key starting with `prefix` ("SkinUnlock_Hoop_" + a skin name).
    PrefsKeyTypes& Prefix(std::string prefix, Type type);

    // The exact key's type, else the longest matching prefix's; nothing for
    // a key the game does not know (any type is kept).
    std::optional<Type> TypeOf(const std::string& key) const;

    // Whether `value` may stand under `key`; an int is taken for a float
    // key and becomes one. On a mismatch, false with `why` saying
    // "a string, expected an int".
    bool Fit(const std::string& key, MemoryPrefs::Value& value, std::string& why) const;

    static const char* Name(Type type);

private:
    std::vector<std::pair<std::string, Type>> _keys;
    std::vector<std::pair<std::string, Type>> _prefixes;
};

}  // namespace tanglo
