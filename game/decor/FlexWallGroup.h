// Two flexible walls driven from one size: the main wall and a secondary
// one SecondaryOffset larger around it (a rim), hidden at offset 0.
#pragma once

#include "game/decor/FlexWall.h"

namespace tanglo {

class FlexWallGroup : public Component {
public:
    float SizeX = 0.6f;
    float SizeY = 0.6f;
    float SecondaryOffset = 0.2f;
    Ref<FlexWall> Main;
    Ref<FlexWall> Secondary;

    void UpdatePositions();
};

}  // namespace tanglo
