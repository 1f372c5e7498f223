// Every stretched length carries ShadowFixer, so neighbouring pieces overlap
// a hair and no seam of background shows between them in the shadows.
#include "game/decor/FlexWall.h"

namespace tanglo {

void FlexWall::UpdatePositions() {
    Node* tl = TopLeft.Get();
    if (!tl) return;
    const float a = tl->localScale().x;
    const float z = tl->localPosition().z;
    const float hx = (SizeX - a) / 2;
    const float hy = (SizeY - a) / 2;
    MidPartOffset = IsSolid ? 0.f : HollowMidPartOffset;
    const float m = MidPartOffset;
    const float lx = (SizeX - 2 * a) * ShadowFixer;
    const float ly = (SizeY - 2 * a) * ShadowFixer;

    auto place = [z](const Ref<Node>& n, float x, float y) {
        if (Node* p = n.Get()) p->SetLocalPosition({x, y, z});
    };
    place(TopLeft, -hx, hy);
    place(TopRight, hx, hy);
    place(TopCenter, 0, hy + m);
    place(CenterLeft, -hx - m, 0);
    place(CenterRight, hx + m, 0);
    place(BottomLeft, -hx, -hy);
    place(BottomRight, hx, -hy);
    place(BottomCenter, 0, -hy - m);
    place(Center, 0, 0);

    auto stretch = [](const Ref<Node>& n, Vector3 scale, bool active) {
        if (Node* p = n.Get()) {
            p->SetLocalScale(scale);
            p->SetActive(active);
        }
    };
    stretch(TopCenter, {lx, 1, a}, lx > 0);
    stretch(BottomCenter, {lx, 1, a}, lx > 0);
    stretch(CenterLeft, {ly, 1, a}, ly > 0);
    stretch(CenterRight, {ly, 1, a}, ly > 0);
    // The centre follows the height only, as the wall was first built.
    stretch(Center, {lx, 1, ly}, ly > 0);

    if (Node* bg = Bg.Get()) {
        bg->SetLocalScale({SizeX - BgMinusOffset, SizeY - BgMinusOffset, 1});
        bg->SetActive(BgEnabled);
    }
}

}  // namespace tanglo
