// A camera on a node, and the conversions between screen pixels, viewport
// fractions and world points that touches and the UI need.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

namespace tanglo {

// Conventions: the camera looks along its node's forward (+z) with the
// node's up (+y) as screen up and right (+x) as screen right; position and
// rotation come from the node, its scale is ignored. The board camera sits at
// z < 0 with no rotation, so board x shows to the right, y up and larger z
// lies farther away (the rope's ends at z = -1 sit in front of the board's
// z = 0). Screen pixels start at the bottom-left corner with y up; viewport
// coordinates run 0..1 the same way. A point's z in these conversions is its
// distance in front of the camera along the forward axis.
// The main camera is the first active, enabled camera (scene order) whose
// `isMain` is set; scene builders set it on the board camera.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view height, world units
    float fieldOfView = 60.f;      // vertical, degrees; perspective only
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool isMain = false;

    static Camera* main();

    // Width over height: the screen's unless set.
    float aspect() const;
    // Refuses (false) a ratio that is not finite and positive.
    bool SetAspect(float aspect);
    void ResetAspect() { _aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // For the renderer, in the GL convention: the view space looks down -z,
    // and the projection maps the view to clip space with x right, y up.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

private:
    // Half width and height of the view at distance `depth`.
    Vector2 HalfSizeAt(float depth) const;
    float _aspect = 0;  // 0: follow the screen
};

}  // namespace tanglo
