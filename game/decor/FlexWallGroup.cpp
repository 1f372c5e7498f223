// The secondary wall is laid out even while hidden, so turning the offset
// up later shows it at the right size at once.
#include "game/decor/FlexWallGroup.h"

namespace tanglo {

void FlexWallGroup::UpdatePositions() {
    FlexWall* main = Main.Get();
    if (!main) return;
    main->SizeX = SizeX;
    main->SizeY = SizeY;
    main->UpdatePositions();
    FlexWall* secondary = Secondary.Get();
    if (!secondary) return;
    secondary->SizeX = SizeX + SecondaryOffset;
    secondary->SizeY = SizeY + SecondaryOffset;
    secondary->node().SetActive(SecondaryOffset > 0);
    secondary->UpdatePositions();
}

}  // namespace tanglo
