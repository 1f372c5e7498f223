// Where a rope starts: makes the rope's tube visual and collision tracker,
// resets its path, dresses its knob in the active skin and colours hole,
// rope and knob from the theme.
#pragma once

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace tanglo {

class Level;
class MeshRenderer;
class Rope3D;
class Rope3DColliders;
class Rope3DVisual;

class RopeHole : public Component {
public:
    tanglo::RopeColor RopeColor = tanglo::RopeColor::Red;
    Template VisualTemplate;
    Template ColliderTemplate;
    Ref<MeshRenderer> HoleVisual;
    Ref<Rope3D> Rope;
    tanglo::Color Color{0, 0, 0, 0};

    void Init(Level& level);
    void SetMaterial();

    Rope3DVisual* RopeVisual() const { return _ropeVisual.Get(); }
    Rope3DColliders* RopeCollider() const { return _ropeCollider.Get(); }

private:
    Ref<Rope3DVisual> _ropeVisual;
    Ref<Rope3DColliders> _ropeCollider;
};

}  // namespace tanglo
