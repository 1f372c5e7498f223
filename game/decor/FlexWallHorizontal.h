// A one-row wall: two end caps and a middle stretched between them, laid
// out from its length when the board is authored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace tanglo {

class FlexWallHorizontal : public Component {
public:
    static constexpr float Offset = 0.3f;
    static constexpr float ShadowFixer = 1.001f;

    float SizeX = 0.6f;
    Ref<Node> CenterLeft, Center, CenterRight;

    // Measures from the left cap's scale; without a left cap nothing moves.
    void UpdatePositions();
};

}  // namespace tanglo
