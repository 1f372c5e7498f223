/*
 * Picks at compile time between the Dear ImGui overlay and none, so callers must handle a null
 * result.
 */
#include "app/DesktopDebugOverlay.h"

#if TANGLO_WITH_IMGUI
#include "platform/backend/imgui/ImGuiDebugOverlay.h"
#endif

namespace tanglo {

std::unique_ptr<IDebugOverlay> MakeDebugOverlay([[maybe_unused]] SDL_Window* window) {
#if TANGLO_WITH_IMGUI
    return std::make_unique<ImGuiDebugOverlay>(window);
#else
    return nullptr;
#endif
}

}  // namespace tanglo
