// The caps are pulled in by Offset so their rounded ends, not their
// bounding boxes, meet the wall's length.
#include "game/decor/FlexWallHorizontal.h"

namespace tanglo {

void FlexWallHorizontal::UpdatePositions() {
    Node* left = CenterLeft.Get();
    if (!left) return;
    const float a = left->localScale().x;
    const float z = left->localPosition().z;
    const float hx = (SizeX - a) / 2;
    const bool active = a > 0;
    left->SetLocalPosition({-hx + Offset, 0, z});
    left->SetLocalScale({a, a, a});
    left->SetActive(active);
    if (Node* right = CenterRight.Get()) {
        right->SetLocalPosition({hx - Offset, 0, z});
        right->SetLocalScale({a, a, a});
        right->SetActive(active);
    }
    if (Node* mid = Center.Get()) {
        mid->SetLocalPosition({0, 0, z});
        mid->SetLocalScale({(SizeX - 2 * a) * ShadowFixer, a, a});
        mid->SetActive(active);
    }
}

}  // namespace tanglo
