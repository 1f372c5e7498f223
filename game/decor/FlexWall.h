// A rectangular wall laid out nine-slice fashion from its size: four
// corners that keep their size, four edges stretched between them, an
// optional centre and background plate. The layout is an authoring step
// (tools/levelwalls runs it); the game shows the pieces as stored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace tanglo {

class FlexWall : public Component {
public:
    static constexpr float ShadowFixer = 1.001f;
    static constexpr float BgMinusOffset = 0.12f;
    // How far the edges stand out from the corners' lines on a wall that
    // is not solid.
    static constexpr float HollowMidPartOffset = 0.082f;

    float SizeX = 0.6f;
    float SizeY = 0.6f;
    bool BgEnabled = true;
    bool IsSolid = false;
    Ref<Node> TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft,
        BottomCenter, BottomRight, Bg;
    float MidPartOffset = HollowMidPartOffset;

    // Places, stretches and shows or hides the pieces for the current
    // fields; moves nothing else and touches no collider. Without a
    // TopLeft corner (the size every piece is measured from) it does nothing.
    void UpdatePositions();
};

}  // namespace tanglo
