// The screen base now lives with the secondary screens below the flow, so
// the exit and notice views can be screens too; this keeps flow's includes.
#pragma once

#include "game/ui/UIScreen.h"
