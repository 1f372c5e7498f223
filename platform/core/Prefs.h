// One include for the preference store: the store interface, its file and
// memory implementations, and the PlayerPrefs facade game code calls.
#pragma once

#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Prefs/PrefsKeyTypes.h"
#include "platform/core/Prefs/PrefsStore.h"
