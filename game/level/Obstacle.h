// A board piece ropes must not cross; shows a warning material while one does.
#pragma once

#include "game/rope/RopeObstacleContact.h"
#include "platform/render/Material.h"

namespace tanglo {

class MeshRenderer;

class Obstacle : public RopeObstacleContact {
public:
    void Init();
    void SetIntersection(bool intersecting) override;
    bool Intersecting() const { return _intersecting; }
    const MaterialPtr& MainMaterial() const { return _mainMaterial; }
    const MaterialPtr& IntersectMaterial() const { return _intersectMaterial; }

private:
    bool _intersecting = false;
    Ref<MeshRenderer> _renderer;
    MaterialPtr _mainMaterial;
    MaterialPtr _intersectMaterial;
};

}  // namespace tanglo
