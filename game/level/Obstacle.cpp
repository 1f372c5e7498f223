// One flag, not a count of crossing ropes: the first rope to leave puts the
// main material back even while another still crosses.
#include "game/level/Obstacle.h"

#include "game/level/ThemeManager.h"
#include "game/rope/BoardHooks.h"
#include "platform/core/Debug.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

void Obstacle::Init() {
    _intersecting = false;
    _renderer = node().GetComponentInChildren<MeshRenderer>();
    if (_renderer) {
        _renderer->material();  // take this obstacle's own instance
        _mainMaterial = _renderer->sharedMaterial();
    }
    BoardHooks* hooks = FindBoardHooks(world());
    if (ThemeManager* theme = hooks ? hooks->theme() : nullptr)
        _intersectMaterial = theme->GetMaterialData(RopeColor::Red).KnobMaterial;
    else
        Debug::LogError("Obstacle " + name() + ": no theme to take the warning material from");
}

void Obstacle::SetIntersection(bool intersecting) {
    _intersecting = intersecting;
    if (!_renderer) return;
    const MaterialPtr& shown = intersecting ? _intersectMaterial : _mainMaterial;
    if (shown) _renderer->SetSharedMaterial(shown);
    // The warning material is red: the hatch says so without colour.
    _renderer->overlay.hatch = intersecting;
}

}  // namespace tanglo
