#include "platform/ui/UILayout.h"

#include "platform/core/World.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

namespace {

void RunControllers(Node& n) {
    if (n.IsDestroyed() || !n.activeSelf()) return;
    for (auto& c : n.components())
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc && c->isActiveAndEnabled())
            lc->ApplyLayout();
    // By index over the children there were at the start, as a copy of the
    // list would give them, without making one for every node each frame: a
    // child is only taken out of the list at the end of the frame.
    for (size_t i = 0, count = n.childCount(); i < count && i < n.childCount(); ++i)
        RunControllers(*n.GetChild(i));
}

void SyncTops(Node& n) {
    if (n.IsDestroyed()) return;
    if (auto* rt = RectTransform::Of(n)) {
        rt->SyncSubtree();
        return;
    }
    for (size_t i = 0, count = n.childCount(); i < count; ++i) SyncTops(*n.GetChild(i));
}

}  // namespace

void UILayout::Rebuild(Node& root) {
    if (!root.activeInHierarchy()) return;
    if (auto* rt = RectTransform::Of(root)) rt->SyncChain();
    RunControllers(root);
    SyncTops(root);
}

void UILayout::Rebuild(World& world) {
    for (auto& scene : world.scenes())
        for (size_t i = 0, count = scene->rootCount(); i < count; ++i)
            if (Node* root = scene->Root(i); !root->IsDestroyed()) Rebuild(*root);
}

}  // namespace tanglo
