#include "game/flow/GameConstants.h"
