/*
 * Converts between screen, viewport and world coordinates, builds rays and matrices, and finds the
 * main camera. Screen conversions go through viewport fractions, and viewport to world goes
 * through HalfSizeAt, where the orthographic and perspective cases part. The conversions keep
 * depth in z, so a point can be taken to the screen and back.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace tanglo {

namespace {

// The first main camera in the order FindObjectsOfType lists cameras (this
// node's components, then its children's, active nodes only), without the
// list: it is asked for several times every frame.
Camera* FirstMainCamera(const Node& n) {
    // Stopping at an inactive node skips its whole subtree, whose nodes cannot be active in the
    // hierarchy either.
    if (n.IsDestroyed() || !n.activeInHierarchy()) return nullptr;
    for (const auto& component : n.components())
        if (auto* c = dynamic_cast<Camera*>(component.get()))
            if (!c->IsDestroyed() && c->isMain && c->isActiveAndEnabled()) return c;
    for (size_t i = 0; i < n.childCount(); ++i)
        if (Camera* c = FirstMainCamera(*n.GetChild(i))) return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& scene : w->scenes())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (Camera* c = FirstMainCamera(*scene->Root(i))) return c;
    return nullptr;
}

float Camera::aspect() const {
    if (_aspect > 0) return _aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

bool Camera::SetAspect(float aspect) {
    if (!std::isfinite(aspect) || aspect <= 0) return false;
    _aspect = aspect;
    return true;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Vector2 Camera::HalfSizeAt(float depth) const {
    // An orthographic view has the same size at every depth; a perspective one grows with it. A 90
    // degree field of view at depth 2 gives 2 * tan(45°) = 2.
    float halfH =
        orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfH * aspect(), halfH};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector2 half = HalfSizeAt(v.z);
    // Shifts 0..1 to -1..1 around the view's centre: 0.5 becomes 0 and 0.75 becomes 0.5.
    Vector2 ndc = Vector2(v.x, v.y) * 2.f - 1.f;
    Quaternion r = node().rotation();
    return node().position() + r * Vector3(ndc.x * half.x, ndc.y * half.y, v.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = glm::inverse(node().rotation()) * (world - node().position());
    // Behind a perspective camera the depth, and so the half size, is negative, which mirrors x
    // and y. A negative z in the result marks such points.
    Vector2 half = HalfSizeAt(local.z);
    // A perspective point level with the camera has no image; it maps to
    // the centre rather than to infinity.
    Vector2 ndc{0.f};
    if (half.x != 0 && half.y != 0) ndc = {local.x / half.x, local.y / half.y};
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector2 v) const {
    // The ray starts on the near plane, so hit distances count from there and not from the camera.
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(onNear, node().forward());
    // Points with the same viewport position lie on one line through the camera, so any positive
    // depth would give this direction; Ray normalizes it.
    Vector3 through = ViewportToWorldPoint({v.x, v.y, 1.f});
    return Ray(onNear, through - node().position());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0.f});
    return ViewportPointToRay({v.x, v.y});
}

Matrix4 Camera::worldToCameraMatrix() const {
    Matrix4 camToWorld =
        glm::translate(Matrix4(1.f), node().position()) * glm::mat4_cast(node().rotation());
    // The node looks along +z but the view space along -z, so z is mirrored after the inverse: a
    // point 5 units ahead ends at view z = -5.
    return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace tanglo
