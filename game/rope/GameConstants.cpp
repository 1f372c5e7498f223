#include "game/rope/GameConstants.h"
