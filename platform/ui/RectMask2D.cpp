#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace tanglo {

bool RectMask2D::PassesMasks(const Node& node, const Vector2& screen) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto* m : n->GetComponents<RectMask2D>())
            if (m->enabled()) {
                auto* rt = RectTransform::Of(*n);
                if (!rt || !rt->ContainsScreenPoint(screen)) return false;
            }
    return true;
}

}  // namespace tanglo
