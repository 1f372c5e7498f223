#include "platform/tween/TweenHandle.h"
