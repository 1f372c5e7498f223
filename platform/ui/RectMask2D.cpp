/*
 * Walks from a node up through its ancestors' enabled masks, either testing a point against each
 * rectangle or intersecting their screen bounds.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace tanglo {

bool RectMask2D::PassesMasks(const Node& node, const Vector2& screen) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto* m : n->GetComponents<RectMask2D>())
            if (auto* rt = m->enabled() ? RectTransform::Of(*n) : nullptr)
                if (!rt->ContainsScreenPoint(screen)) return false;
    return true;
}

std::optional<Rect> RectMask2D::ScreenClip(const Node& node) {
    std::optional<Rect> clip;
    for (const Node* n = &node; n; n = n->parent())
        for (auto* m : n->GetComponents<RectMask2D>()) {
            auto* rt = m->enabled() ? RectTransform::Of(*n) : nullptr;
            if (!rt) continue;
            Rect r = rt->screenRect();
            if (!clip) {
                clip = r;
                continue;
            }
            // Holding the far corner at or above mn avoids negative sizes: 0 to 10 against 20 to
            // 30 gives 20 to 20, an empty clip.
            Vector2 mn = glm::max(clip->min(), r.min()),
                    mx = glm::max(mn, glm::min(clip->max(), r.max()));
            clip = Rect::MinMax(mn, mx);
        }
    return clip;
}

}  // namespace tanglo
