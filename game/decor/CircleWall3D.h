// A round wall whose visual is scaled from a size in reference units (the
// visual has scale 1 at ReferenceSize), when the board is authored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace tanglo {

class CircleWall3D : public Component {
public:
    // The wall's height is kept a little under the reference look.
    static constexpr float HeightScale = 0.9f;

    float Size = 128;
    int ReferenceSize = 128;
    float Ratio = 1;
    Ref<Node> Visual;

    // Without a visual, takes the wall's first child and keeps it.
    void UpdateSize();
};

}  // namespace tanglo
