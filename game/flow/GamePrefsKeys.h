// Every preference key the game stores and the type it keeps there, so the
// stores can refuse a saved file or a script that puts text where the
// level number belongs.
#pragma once

#include "platform/core/Prefs/PrefsKeyTypes.h"

namespace tanglo {

struct GamePrefsKeys {
    static PrefsKeyTypes Types();
};

}  // namespace tanglo
