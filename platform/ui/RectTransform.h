// The UI rectangle of a node (anchors, pivot, anchored position, size delta).
// The node's local position follows from it, and a move made on the node
// directly becomes the new anchored position, so tweens and node code work.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class Canvas;

class RectTransform : public Component {
public:
    // The node's rect transform, added if missing.
    static RectTransform& Ensure(Node& node);
    static RectTransform* Of(const Node& node) { return node.GetComponent<RectTransform>(); }

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    // Where the pivot sits relative to the anchors' reference point. Picks up
    // a move made on the node directly since the last look.
    Vector2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& mn, const Vector2& mx);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Anchors, pivot, position and size in one go (screen builders).
    void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
             const Vector2& anchoredPosition, const Vector2& sizeDelta);
    // Stretches over the whole parent rectangle.
    void Stretch();

    // The rectangle in the node's own space, relative to the pivot (reference
    // units of the canvas, before the node's rotation and scale).
    Rect rect() const;
    // The corners in world space (screen pixels for UI under a canvas):
    // lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned box around the corners, in screen pixels.
    Rect screenRect() const;
    // The rectangle's centre in screen pixels.
    Vector2 screenCenter() const;
    // Screen pixel point in the node's own space (same frame as rect()).
    Vector2 ScreenToLocal(const Vector2& screen) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // The canvas this rectangle lays out in: the nearest root canvas above
    // (or on) the node; null outside any canvas.
    Canvas* rootCanvas() const;
    // The rectangle of the parent this one is anchored in; an empty rect at
    // the origin when the parent has none.
    Rect parentRect() const;

    // Writes the layout into the node positions of this subtree. Queries do
    // it for their own chain; setters for their subtree.
    void SyncSubtree() const;
    // Brings this node and its ancestors up to date, top first.
    void SyncChain() const;

private:
    bool IsDrivenByCanvas() const;
    Vector2 AnchorReference(const Rect& parent) const;
    // Takes over a position set on the node directly, then writes the layout.
    void SyncSelf() const;
    // The same, given what a walk down the tree already knows: the parent's
    // rect and whether a canvas lies above. A rect depends only on anchors,
    // sizes and the screen, never on positions, so one computed on the way
    // down stays right for the whole walk (each rect once, not once per
    // descendant).
    void SyncSubtreeIn(const Rect& parent, bool canvasAbove) const;
    Rect RectIn(const Rect& parent, const Canvas* drivingCanvas) const;
    void SyncSelfIn(const Rect& parent, const Canvas* drivingCanvas) const;
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.f, 100.f};
    mutable Vector2 _anchoredPosition{0.f, 0.f};
    // What the layout last wrote into the node, to tell an outside move.
    mutable Vector2 _written{0.f, 0.f};
    mutable bool _hasWritten = false;
};

}  // namespace tanglo
