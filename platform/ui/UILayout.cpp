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
    for (Node* child : n.Children()) RunControllers(*child);
}

void SyncTops(Node& n) {
    if (n.IsDestroyed()) return;
    if (auto* rt = RectTransform::Of(n)) {
        rt->SyncSubtree();
        return;
    }
    for (Node* child : n.Children()) SyncTops(*child);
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
        for (Node* root : scene->RootNodes()) Rebuild(*root);
}

}  // namespace tanglo
