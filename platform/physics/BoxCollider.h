// A 3D box collider: the ground under the board that touches are projected
// onto, and each socket's snap area. Centre and size are in the node's local
// coordinates; the box turns and scales with the node.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tanglo {

class Physics3DWorld;

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center_, const Vector3& size_) : center(center_), size(size_) {}
    ~BoxCollider() override;

    Vector3 center{0.f};
    Vector3 size{1.f};

    // World-space axis-aligned box around the (possibly turned) box.
    Bounds bounds() const;
    // The ray against the box itself (not its bounds), up to maxDistance: the
    // entry point, or the origin at distance 0 when the ray starts inside.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics3DWorld;
    Physics3DWorld* _physics = nullptr;
};

}  // namespace tanglo
