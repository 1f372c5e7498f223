/*
 * Measures the box a label's glyphs take and carries it to world or screen space. LocalBox does
 * the costly layout; the corner and screen steps only transform its result, which is why a kept
 * box can be passed to ScreenRectOf again.
 */
#include "platform/ui/TextInk.h"

#include "platform/core/Node.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo {

Rect TextInk::LocalBox(const Text& text) {
    RectTransform& rt = text.rectTransform();
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas || text.text().empty()) return rt.rect();
    // The same layout the renderer draws, in the label's own rectangle.
    TextLayoutResult laid = TextLayout::Layout(*atlas, text.text(), text.richText(),
                                               static_cast<float>(text.fontSize()), rt.rect(),
                                               text.alignment(), Color::White());
    return laid.glyphs.empty() ? rt.rect() : laid.bounds;
}

namespace {

std::array<Vector3, 4> Corners(const Text& text, const Rect& b) {
    // The node positions must be current from the top down before TransformPoint uses them.
    text.rectTransform().SyncChain();
    Node& n = text.node();
    return {n.TransformPoint({b.x, b.y, 0}), n.TransformPoint({b.x, b.yMax(), 0}),
            n.TransformPoint({b.xMax(), b.yMax(), 0}), n.TransformPoint({b.xMax(), b.y, 0})};
}

}  // namespace

std::array<Vector3, 4> TextInk::WorldCorners(const Text& text) {
    return Corners(text, LocalBox(text));
}

Rect TextInk::ScreenRect(const Text& text) {
    return ScreenRectOf(text, LocalBox(text));
}

Rect TextInk::ScreenRectOf(const Text& text, const Rect& localBox) {
    auto c = Corners(text, localBox);
    // Takes the extremes of all four corners because a rotated label's lower-left corner need not
    // be its screen minimum.
    Vector2 mn(c[0].x, c[0].y), mx = mn;
    for (const Vector3& p : c) {
        mn = glm::min(mn, Vector2(p.x, p.y));
        mx = glm::max(mx, Vector2(p.x, p.y));
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace tanglo
