/*
 * Combines the canvas groups on a node and its ancestors by walking up the parents on each call,
 * with nothing cached, so a changed group counts at the next query. Disabled groups are skipped.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace tanglo {

void CanvasGroup::SetAlpha(float a) {
    // std::clamp would let NaN through, and it would then spoil every product below this group.
    if (std::isnan(a)) return;
    _alpha = std::clamp(a, 0.f, 1.f);
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float a = 1.f;
    for (const Node* n = &node; n; n = n->parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->_alpha;
    return a;
}

bool CanvasGroup::EffectiveInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->_interactable) return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->_blocksRaycasts) return false;
    return true;
}

}  // namespace tanglo
