// Ground colours are fixed by stage; the materials per colour are authored
// and handed out as copies so no caller can change the theme's list.
#include "game/level/ThemeManager.h"

#include <stdexcept>
#include <string>

#include "game/rope/BoardHooks.h"
#include "platform/core/Debug.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

const std::array<Color, 8> ThemeManager::BackgroundColors = {
    ThemeManager::IntColor(0xFFE8CDFF), ThemeManager::IntColor(0xCCE7DBFF),
    ThemeManager::IntColor(0xFFD799FF), ThemeManager::IntColor(0xC5CCECFF),
    ThemeManager::IntColor(0xF2C8F8FF), ThemeManager::IntColor(0x9FD0ECFF),
    ThemeManager::IntColor(0xC0BDF3FF), ThemeManager::IntColor(0x84B9D6FF),
};

MaterialData ThemeManager::GetMaterialData(RopeColor color) const {
    auto index = static_cast<int>(color);
    if (index < 0 || static_cast<size_t>(index) >= Materials.size())
        throw std::out_of_range("ThemeManager has no materials for colour value " +
                                std::to_string(index));
    return Materials[static_cast<size_t>(index)];
}

int ThemeManager::StageColorIndex(int levelIndex) const {
    int count = static_cast<int>(BackgroundColors.size());
    int stage = levelsInStage > 0 ? levelIndex / levelsInStage : 0;
    int index = stage % count;
    return index < 0 ? index + count : index;
}

void ThemeManager::SetGroundMaterial() {
    BoardHooks* hooks = FindBoardHooks(world());
    std::optional<int> level =
        hooks && hooks->CurrentLevelIndex ? hooks->CurrentLevelIndex() : std::nullopt;
    if (!level) return;
    if (!Ground || !Ground->sharedMaterial()) {
        Debug::LogError("ThemeManager: the ground has no material to colour");
        return;
    }
    int index = StageColorIndex(*level);
    // The shared material on purpose: everything drawn with the ground
    // material follows the stage colour.
    Material& m = *Ground->sharedMaterial();
    m.SetColor(BackgroundColors[static_cast<size_t>(index)]);
    m.SetFloat("_Metallic", index == 0 ? 0.f : 0.45f);
}

Color ThemeManager::IntColor(uint32_t aCol) {
    return {static_cast<float>((aCol >> 24) & 0xFF) / 255.f,
            static_cast<float>((aCol >> 16) & 0xFF) / 255.f,
            static_cast<float>((aCol >> 8) & 0xFF) / 255.f,
            static_cast<float>(aCol & 0xFF) / 255.f};
}

}  // namespace tanglo
