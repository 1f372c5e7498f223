// A reference size of 0 gives an infinite ratio, as the float division
// does; the wall tool refuses such a wall before it gets here.
#include "game/decor/CircleWall3D.h"

namespace tanglo {

void CircleWall3D::UpdateSize() {
    if (!Visual && node().childCount() > 0) Visual = node().GetChild(0);
    Ratio = Size / static_cast<float>(ReferenceSize);
    if (Node* v = Visual.Get()) v->SetLocalScale({Ratio, HeightScale, Ratio});
}

}  // namespace tanglo
