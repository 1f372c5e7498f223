/*
 * Turns anchors, pivot, size delta and anchored position into the node's local position, and reads
 * moves made directly on the node back into the anchored position. SyncSelfIn does both by
 * comparing the node with the position last written. Setters first sync the chain above, so a
 * pending move is taken in under the old values, then store the new ones and call Changed, which
 * rewrites the subtree. Rectangles are relative to the pivot, and a root canvas takes its size
 * from the screen instead of a parent.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "platform/ui/Canvas.h"

namespace tanglo {

RectTransform& RectTransform::Ensure(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return node.AddComponent<RectTransform>();
}

bool RectTransform::IsDrivenByCanvas() const {
    auto* canvas = node().GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Overwriting on the way up leaves the topmost canvas, or null if there is none.
    for (const Node* n = &node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

// Only the direct parent counts: below a plain node the rect is empty, so anchors add nothing to
// size or position.
Rect RectTransform::parentRect() const {
    Node* p = node().parent();
    if (auto* prt = p ? RectTransform::Of(*p) : nullptr) return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    Canvas* driving = IsDrivenByCanvas() ? node().GetComponent<Canvas>() : nullptr;
    return RectIn(driving ? Rect{} : parentRect(), driving);
}

Rect RectTransform::RectIn(const Rect& parent, const Canvas* drivingCanvas) const {
    Vector2 size;
    if (drivingCanvas) {
        // A root canvas spans the screen; its size delta trims it (safe areas).
        size = drivingCanvas->screenSize() / drivingCanvas->scaleFactor() + _sizeDelta;
    } else {
        // A parent 400 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 180.
        size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    // The pivot is the node's origin: a width of 180 with pivot 0.5 starts at -90.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point at the pivot's share of the way between the anchors, from which the anchored
    // position is measured. In a parent from -200 to 200, anchors 0.25 and 0.75 with pivot 0.5
    // give 0.
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::SyncSelf() const {
    Canvas* driving = IsDrivenByCanvas() ? node().GetComponent<Canvas>() : nullptr;
    SyncSelfIn(driving ? Rect{} : parentRect(), driving);
}

void RectTransform::SyncSelfIn(const Rect& parent, const Canvas* drivingCanvas) const {
    Node& n = node();
    Vector3 local = n.localPosition();
    if (drivingCanvas) {
        float s = drivingCanvas->scaleFactor();
        Rect area = drivingCanvas->screenRect();
        // Unlike the branch below, a root canvas does not take in moves made on its node: position
        // and scale are set back to what the canvas dictates, keeping only z.
        Vector2 pos = s * _anchoredPosition + area.min() + _pivot * area.size();
        if (local.x != pos.x || local.y != pos.y) n.SetLocalPosition({pos.x, pos.y, local.z});
        if (n.localScale() != Vector3(s)) n.SetLocalScale(Vector3(s));
        _written = pos;
        _hasWritten = true;
        return;
    }
    Vector2 ref = AnchorReference(parent);
    // Before the first write there is nothing to compare with, so the node's initial position is
    // replaced, not taken for a move. Later, with a reference of 50 and 60 written, a node found
    // at 75 gets an anchored position of 25.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y)) {
        // Someone moved the node itself (a tween, the tutorial hand): that
        // move is the new anchored position.
        _anchoredPosition = Vector2(local.x, local.y) - ref;
    }
    Vector2 pos = ref + _anchoredPosition;
    if (local.x != pos.x || local.y != pos.y) n.SetLocalPosition({pos.x, pos.y, local.z});
    _written = pos;
    _hasWritten = true;
}

void RectTransform::SyncChain() const {
    // The nearest rectangle above brings its own chain up first; recursing
    // rather than gathering the chain keeps this query from allocating.
    for (const Node* n = node().parent(); n; n = n->parent())
        if (auto* rt = RectTransform::Of(*n)) {
            rt->SyncChain();
            break;
        }
    SyncSelf();
}

namespace {

bool HasCanvasAbove(const Node& n) {
    for (const Node* p = n.parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

// Rectangles below plain nodes lay out too (they anchor in nothing, an
// empty rect at the origin).
void SyncBelow(const Node& n, const Rect& rect, bool canvasAbove,
               void (*sync)(const RectTransform&, const Rect&, bool)) {
    // A plain child passes an empty rect down but still hands on whether a canvas lies above,
    // which decides if a canvas further below is a root.
    for (size_t i = 0, count = n.childCount(); i < count; ++i) {
        Node* child = n.GetChild(i);
        if (child->IsDestroyed()) continue;
        if (auto* rt = RectTransform::Of(*child))
            sync(*rt, rect, canvasAbove);
        else
            SyncBelow(*child, Rect{}, canvasAbove || child->GetComponent<Canvas>(), sync);
    }
}

}  // namespace

void RectTransform::SyncSubtree() const {
    SyncSubtreeIn(parentRect(), HasCanvasAbove(node()));
}

// Parent rect and canvas flag come in as arguments, so the walk down need not climb the ancestors
// again at each node.
void RectTransform::SyncSubtreeIn(const Rect& parent, bool canvasAbove) const {
    Canvas* canvas = node().GetComponent<Canvas>();
    // A canvas with none above is a root canvas: it spans the screen.
    Canvas* driving = canvas && !canvasAbove ? canvas : nullptr;
    SyncSelfIn(parent, driving);
    SyncBelow(
        node(), RectIn(parent, driving), canvasAbove || canvas,
        [](const RectTransform& rt, const Rect& r, bool above) { rt.SyncSubtreeIn(r, above); });
}

// Call after storing new values. Children depend on this rectangle's size and pivot, so the whole
// subtree is written again.
void RectTransform::Changed() {
    // Ancestors first, so the subtree is written against their current rects.
    if (Node* p = node().parent())
        if (auto* prt = RectTransform::Of(*p)) prt->SyncChain();
    SyncSubtree();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncChain();
    return _anchoredPosition;
}

// Distance of the lower-left corner from the lower anchor. An anchored position of 10, size delta
// -20 and pivot 0.5 give 20 here and 0 for offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (Vector2(1.f) - _pivot);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    if (v == _anchorMin) return;
    // Must come before the new anchor: a direct move still waiting on the node would otherwise be
    // measured from the wrong reference.
    SyncChain();
    _anchorMin = v;
    Changed();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (v == _anchorMax) return;
    SyncChain();
    _anchorMax = v;
    Changed();
}

void RectTransform::SetAnchors(const Vector2& mn, const Vector2& mx) {
    if (mn == _anchorMin && mx == _anchorMax) return;
    SyncChain();
    _anchorMin = mn;
    _anchorMax = mx;
    Changed();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == _pivot) return;
    SyncChain();
    _pivot = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Syncs before comparing: with 10 stored and the node since moved to 30, setting 10 must still
    // move it back.
    SyncChain();
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Changed();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v == _sizeDelta) return;
    SyncChain();
    _sizeDelta = v;
    Changed();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Moves the lower-left corner only; the upper-right one stays.
    Vector2 change = v - offsetMin();
    _sizeDelta -= change;
    // From offsets 20 and 0 with pivot 0.5, setting 30 makes the size delta -30 and the anchored
    // position 15, so the upper offset stays 0.
    _anchoredPosition += change * (Vector2(1.f) - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 change = v - offsetMax();
    _sizeDelta += change;
    // The pivot's share of the growth moves the position, which holds the lower-left corner still.
    _anchoredPosition += change * _pivot;
    Changed();
}

void RectTransform::Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                        const Vector2& anchoredPosition, const Vector2& sizeDelta) {
    // Setting all five together rewrites the subtree once, or not at all when nothing differs,
    // which suits layouts that run every frame.
    SyncChain();
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && pivot == _pivot &&
        anchoredPosition == _anchoredPosition && sizeDelta == _sizeDelta)
        return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Changed();
}

void RectTransform::Stretch() {
    Set({0, 0}, {1, 1}, _pivot, {0, 0}, {0, 0});
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    SyncChain();
    Rect r = rect();
    Node& n = node();
    // Order: lower left, upper left, upper right, lower right.
    return {n.TransformPoint({r.x, r.y, 0}), n.TransformPoint({r.x, r.yMax(), 0}),
            n.TransformPoint({r.xMax(), r.yMax(), 0}), n.TransformPoint({r.xMax(), r.y, 0})};
}

// An upright box around the corners, larger than a turned rectangle itself: a square of 100 turned
// by 45 degrees gives about 141. ContainsScreenPoint tests the turned shape instead.
Rect RectTransform::screenRect() const {
    auto c = WorldCorners();
    Vector2 mn(c[0].x, c[0].y), mx = mn;
    for (auto& p : c) {
        mn = glm::min(mn, Vector2(p.x, p.y));
        mx = glm::max(mx, Vector2(p.x, p.y));
    }
    return Rect::MinMax(mn, mx);
}

Vector2 RectTransform::screenCenter() const {
    SyncChain();
    Vector2 c = rect().center();
    return XY(node().TransformPoint({c.x, c.y, 0}));
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screen) const {
    SyncChain();
    // The overlay looks straight down z: follow that ray to the node's own
    // plane, so a turned or tilted rectangle is read where it shows.
    Node& n = node();
    Vector3 origin = n.InverseTransformPoint({screen.x, screen.y, 0.f});
    Vector3 dir = n.InverseTransformVector({0.f, 0.f, 1.f});
    if (std::abs(dir.z) < 1e-6f)
        return Vector2(std::numeric_limits<float>::quiet_NaN());  // edge-on
    // Solves origin.z + t * dir.z = 0, the point where the ray meets the node's plane.
    float t = -origin.z / dir.z;
    return {origin.x + dir.x * t, origin.y + dir.y * t};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local = ScreenToLocal(screen);
    // A point that cannot be mapped counts as outside.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;  // scaled to zero
    return rect().Contains(local);
}

}  // namespace tanglo
