#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/physics/Physics3DWorld.h"

namespace tanglo {

namespace {

struct SlabHit {
    float enter;
    int axis;    // -1 when the ray starts inside
    float sign;  // outward normal sign on that axis
};

// Ray origin + t*dir against the box [lo, hi], t in [0, maxDistance].
std::optional<SlabHit> Slab(const Vector3& origin, const Vector3& dir, const Vector3& lo,
                            const Vector3& hi, float maxDistance) {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i];
        float t2 = (hi[i] - origin[i]) / dir[i];
        float s = -1;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (tExit < 0 || tEnter > maxDistance) return std::nullopt;
    if (tEnter <= 0) return SlabHit{0.f, -1, 0.f};
    return SlabHit{tEnter, axis, sign};
}

}  // namespace

BoxCollider::~BoxCollider() {
    if (_physics) _physics->Unregister(*this);
}

void BoxCollider::OnEnable() {
    world().Service<Physics3DWorld>().Register(*this);
}

void BoxCollider::OnDisable() {
    if (_physics) _physics->Unregister(*this);
}

Bounds BoxCollider::bounds() const {
    Matrix4 m = node().localToWorldMatrix();
    Vector3 half = glm::abs(size) * 0.5f;
    Vector3 c = Vector3(m * Vector4(center, 1.f));
    // Extent of a turned box along each world axis: |M| times the half size.
    glm::mat3 r(m);
    Vector3 ext{0.f};
    for (int col = 0; col < 3; ++col) ext += glm::abs(r[col]) * half[col];
    return Bounds(c, ext * 2.f);
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (std::isnan(maxDistance) || maxDistance < 0) maxDistance = 0;
    if (SqrMagnitude(ray.direction) == 0) return std::nullopt;
    Matrix4 m = node().localToWorldMatrix();
    glm::mat3 lin(m);
    Vector3 half = glm::abs(size) * 0.5f;
    std::optional<SlabHit> hit;
    Vector3 normal{0.f};
    if (std::fabs(glm::determinant(lin)) > 1e-12f) {
        // In the box's own space the box is axis-aligned; t stays the world
        // distance because the direction is transformed along with the origin.
        Matrix4 inv = glm::inverse(m);
        Vector3 o = Vector3(inv * Vector4(ray.origin, 1.f));
        Vector3 d = Vector3(inv * Vector4(ray.direction, 0.f));
        hit = Slab(o, d, center - half, center + half, maxDistance);
        if (hit && hit->axis >= 0) {
            Vector3 n{0.f};
            n[hit->axis] = hit->sign;
            normal = Normalized(glm::transpose(glm::mat3(inv)) * n);
        }
    } else {
        // A box squashed flat on some axis: its world bounds are the box.
        Bounds b = bounds();
        hit = Slab(ray.origin, ray.direction, b.min(), b.max(), maxDistance);
        if (hit && hit->axis >= 0) normal[hit->axis] = hit->sign;
    }
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.collider = const_cast<BoxCollider*>(this);
    out.distance = hit->enter;
    out.point = ray.GetPoint(hit->enter);
    out.normal = hit->axis >= 0 ? normal : -ray.direction;
    return out;
}

}  // namespace tanglo
