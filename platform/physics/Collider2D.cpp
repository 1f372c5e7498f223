#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Physics2DWorld.h"

namespace tanglo {

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Collider2D::~Collider2D() {
    // Freed without its hooks (the world going away): leave no dangling entry.
    if (_physics) _physics->Unregister(*this);
}

void Collider2D::OnEnable() {
    world().Service<Physics2DWorld>().Register(*this);
}

void Collider2D::OnDisable() {
    if (_physics) _physics->Unregister(*this);
}

void Collider2D::MarkShapeDirty() {
    _shapeDirty = true;
    if (_physics) _physics->QueueRebuild(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    MarkShapeDirty();
}

namespace {
// Plain float comparisons: this runs for every collider on every query.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

bool Collider2D::TransformChanged() const {
    const NodeSnap* s = _chain.data();
    const NodeSnap* end = s + _chain.size();
    for (const Node* n = &node(); n; n = n->parent(), ++s) {
        if (s == end || s->node != n || !Same(s->position, n->localPosition()) ||
            !Same(s->rotation, n->localRotation()) || !Same(s->scale, n->localScale()))
            return true;
    }
    return s != end;
}

void Collider2D::TakeTransformSnapshot() const {
    _chain.clear();
    for (const Node* n = &node(); n; n = n->parent())
        _chain.push_back({n, n->localPosition(), n->localRotation(), n->localScale()});
}

bool Collider2D::SyncShape() const {
    if (!_shapeDirty && !TransformChanged()) return false;
    RebuildShape();
    return true;
}

void Collider2D::RebuildShape() const {
    TakeTransformSnapshot();
    Matrix4 m = node().localToWorldMatrix();
    Vector2 mn{0.f}, mx{0.f};
    bool has = RebuildWorldShape(m, mn, mx);
    // A non-finite transform or point gives no shape rather than poisoning
    // the index with NaN boxes.
    _hasShape = has && Finite(mn) && Finite(mx);
    _boxMin = _hasShape ? mn : Vector2(m[3].x, m[3].y);
    _boxMax = _hasShape ? mx : _boxMin;
    _worldZ = m[3].z;
    _shapeDirty = false;
    // Rebuilt outside a query (bounds(), OverlapPoint): its index entry follows
    // at the next query.
    if (_physics) _physics->QueueRebuild(*this);
}

bool Collider2D::hasShape() const {
    SyncShape();
    return _hasShape;
}

Bounds Collider2D::bounds() const {
    SyncShape();
    return Bounds::FromMinMax({_boxMin, _worldZ}, {_boxMax, _worldZ});
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    SyncShape();
    return _hasShape && ShapeContains(p);
}

Vector2 Collider2D::ClosestPoint(Vector2 p) const {
    SyncShape();
    return _hasShape ? ShapeClosestPoint(p) : p;
}

bool Collider2D::Cast(const CastQuery2D& q, CastContact2D& out) const {
    if (!_hasShape || !ShapeCast(q, out)) return false;
    if (out.distance == 0) {
        // Started inside or touching: the nearest point of the shape, and the
        // normal from it to the start (minus the direction when inside).
        out.point = ShapeClosestPoint(q.origin);
        Vector2 n = Normalized(q.origin - out.point);
        out.normal = SqrMagnitude(n) > 0 ? n : -q.askedDir;
    }
    return true;
}

float Collider2D::PlanarScale(const Matrix4& m) {
    float sx = glm::length(Vector3(m[0]));
    float sy = glm::length(Vector3(m[1]));
    return std::max(sx, sy);
}

Vector2 Collider2D::TransformToBoard(const Matrix4& m, Vector2 local) {
    Vector4 w = m * Vector4(local.x, local.y, 0.f, 1.f);
    return {w.x, w.y};
}

void Collider2D::BoxAround(std::span<const Vector2> pts, Vector2& boxMin, Vector2& boxMax) {
    boxMin = boxMax = pts.empty() ? Vector2(0.f) : pts[0];
    for (Vector2 p : pts) {
        boxMin = glm::min(boxMin, p);
        boxMax = glm::max(boxMax, p);
    }
}

}  // namespace tanglo
