// The screen base now lives in game/ui (so screens below flow can derive
// from it); this name stays while code written against it is brought over.
#pragma once

#include "game/ui/UIScreen.h"
