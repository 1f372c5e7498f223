// Which materials draw a piece of each rope colour, and the ground colour,
// which changes every ten levels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tanglo {

class MeshRenderer;

struct MaterialData {
    MaterialPtr BodyMaterial;
    MaterialPtr KnobMaterial;
    MaterialPtr RopeMaterial;
    MaterialPtr PinHighlight;
};

class ThemeManager : public Component {
public:
    // Entry k serves the colour whose value is k.
    std::vector<MaterialData> Materials;
    Ref<MeshRenderer> Ground;
    int levelsInStage = 10;
    static const std::array<tanglo::Color, 8> BackgroundColors;

    // A copy of the entry; std::out_of_range for a colour without one.
    MaterialData GetMaterialData(RopeColor color) const;
    void SetGroundMaterial();
    static tanglo::Color IntColor(uint32_t aCol);
    // Index into BackgroundColors for a level index.
    int StageColorIndex(int levelIndex) const;
};

}  // namespace tanglo
