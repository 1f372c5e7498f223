#include "platform/ui/TextInk.h"

#include "platform/core/Node.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo {

std::array<Vector3, 4> TextInk::WorldCorners(const Text& text) {
    RectTransform& rt = text.rectTransform();
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas || text.text().empty()) return rt.WorldCorners();
    // The same layout the renderer draws, in the label's own rectangle.
    TextLayoutResult laid = TextLayout::Layout(*atlas, text.text(), text.richText(),
                                               static_cast<float>(text.fontSize()), rt.rect(),
                                               text.alignment(), Color::White());
    if (laid.glyphs.empty()) return rt.WorldCorners();
    const Rect& b = laid.bounds;
    Node& n = text.node();
    return {n.TransformPoint({b.x, b.y, 0}), n.TransformPoint({b.x, b.yMax(), 0}),
            n.TransformPoint({b.xMax(), b.yMax(), 0}), n.TransformPoint({b.xMax(), b.y, 0})};
}

Rect TextInk::ScreenRect(const Text& text) {
    auto c = WorldCorners(text);
    Vector2 mn(c[0].x, c[0].y), mx = mn;
    for (const Vector3& p : c) {
        mn = glm::min(mn, Vector2(p.x, p.y));
        mx = glm::max(mx, Vector2(p.x, p.y));
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace tanglo
