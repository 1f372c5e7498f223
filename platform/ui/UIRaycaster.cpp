#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

std::vector<Canvas*> UIRaycaster::CanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    return roots;
}

std::vector<Graphic*> UIRaycaster::GraphicsInDrawOrder(const World& world) {
    std::vector<Graphic*> out;
    for (Canvas* c : CanvasesInDrawOrder(world))
        for (Graphic* g : c->GetComponentsInChildren<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

bool UIRaycaster::Catches(const Graphic& g, const Vector2& screen) {
    if (!g.raycastTarget() || !g.isActiveAndEnabled()) return false;
    if (!CanvasGroup::EffectiveBlocksRaycasts(g.node())) return false;
    if (!g.rectTransform().ContainsScreenPoint(screen)) return false;
    return RectMask2D::PassesMasks(g.node(), screen);
}

Graphic* UIRaycaster::Raycast(const World& world, const Vector2& screen) {
    auto graphics = GraphicsInDrawOrder(world);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if (Catches(**it, screen)) return *it;
    return nullptr;
}

}  // namespace tanglo
