/*
 * Finds the graphic under a point in three steps: collect the root canvases by sort order, list
 * their active graphics bottom to top, then test that list from its end. The overloads taking
 * caller-owned lists do the work; the others wrap them with temporary ones. The lists are refilled
 * on each call, so their contents last until the next one.
 */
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
    CanvasesInDrawOrder(world, roots);
    return roots;
}

void UIRaycaster::CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& roots) {
    roots.clear();
    world.AppendObjectsOfType(roots);
    // Nested canvases are dropped because their graphics are gathered with the root's subtree
    // below; keeping them would list those graphics twice.
    roots.erase(std::remove_if(
                    roots.begin(), roots.end(),
                    [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); }),
                roots.end());
    // Insertion sort: stable, and a handful of canvases need no more (the
    // library's stable sort takes a buffer from the heap).
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortOrder() < roots[j - 1]->sortOrder(); --j)
            std::swap(roots[j], roots[j - 1]);
}

std::vector<Graphic*> UIRaycaster::GraphicsInDrawOrder(const World& world) {
    Scratch scratch;
    GraphicsInDrawOrder(world, scratch);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(scratch.graphics);
}

void UIRaycaster::GraphicsInDrawOrder(const World& world, Scratch& scratch) {
    CanvasesInDrawOrder(world, scratch.canvases);
    std::vector<Graphic*>& out = scratch.graphics;
    out.clear();
    for (Canvas* c : scratch.canvases) {
        // Marks where this canvas's graphics start, so the filter below skips the ones already
        // checked for earlier canvases.
        const size_t from = out.size();
        c->node().AppendComponentsInChildren(out);
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                                 [](const Graphic* g) { return !g->isActiveAndEnabled(); }),
                  out.end());
    }
}

// A graphic must pass all the tests. The mask test is separate from the rectangle test because
// content scrolled out of a mask still has a rectangle there, yet must not take the touch.
bool UIRaycaster::Catches(const Graphic& g, const Vector2& screen) {
    if (!g.raycastTarget() || !g.isActiveAndEnabled()) return false;
    if (!CanvasGroup::EffectiveBlocksRaycasts(g.node())) return false;
    if (!g.rectTransform().ContainsScreenPoint(screen)) return false;
    return RectMask2D::PassesMasks(g.node(), screen);
}

Graphic* UIRaycaster::Raycast(const World& world, const Vector2& screen) {
    Scratch scratch;
    return Raycast(world, screen, scratch);
}

Graphic* UIRaycaster::Raycast(const World& world, const Vector2& screen, Scratch& scratch) {
    GraphicsInDrawOrder(world, scratch);
    const std::vector<Graphic*>& graphics = scratch.graphics;
    // The list is bottom first, so walking it backwards makes the first catch the topmost one.
    // With panel, button, label in the list and a label that is no raycast target, the button is
    // returned.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if (Catches(**it, screen)) return *it;
    return nullptr;
}

}  // namespace tanglo
