/*
 * Unpacks colours and walks node trees. The walks loop over the copy that Node::Children returns,
 * so an action may change the child list.
 */
#include "platform/core/MiscExtensions.h"

namespace tanglo {

Color32 MiscExtensions::ToColor(uint32_t aCol) {
    // For example, 0xFF800040 gives red 255, green 128, blue 0 and alpha 64.
    return Color32{static_cast<unsigned char>((aCol >> 24) & 0xFF),
                   static_cast<unsigned char>((aCol >> 16) & 0xFF),
                   static_cast<unsigned char>((aCol >> 8) & 0xFF),
                   static_cast<unsigned char>(aCol & 0xFF)};
}

void MiscExtensions::SetLayerRecursively(Node& node, int newLayer) {
    // The walk below leaves out the node itself.
    node.SetLayer(newLayer);
    ForEachChildrenRecursive(node, [newLayer](Node& n) { n.SetLayer(newLayer); });
}

void MiscExtensions::ForEachChildren(Node& node, const std::function<void(Node&)>& action) {
    for (Node* child : node.Children())
        if (!child->IsDestroyed()) action(*child);
}

void MiscExtensions::ForEachChildrenRecursive(Node& node,
                                              const std::function<void(Node&)>& action) {
    for (Node* child : node.Children()) {
        if (child->IsDestroyed()) continue;
        action(*child);
        // The child's own list is read after its action, so children added there are visited too.
        if (!child->IsDestroyed()) ForEachChildrenRecursive(*child, action);
    }
}

}  // namespace tanglo
