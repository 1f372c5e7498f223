// The one place that knows whether this build draws the debug console:
// with Dear ImGui when it was built with it, not at all otherwise.
#pragma once

#include <memory>

#include "platform/sdk/IDebugOverlay.h"

struct SDL_Window;

namespace tanglo {

// Null when the build has no drawn console. `window` may be null
// (offscreen frames); the GL context must be current.
std::unique_ptr<IDebugOverlay> MakeDebugOverlay(SDL_Window* window);

}  // namespace tanglo
