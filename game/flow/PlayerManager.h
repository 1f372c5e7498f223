// The player's stored progress: level index, gem balance, gift progress.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class PlayerManager : public Component {
public:
    static constexpr int MaxLevel = 9999;

    // Read once per run from "LevelKey", then served from the cache.
    int CurrentLevel();
    // Clamped to 0..9999 and stored at once.
    void SetCurrentLevel(int level);

    static int CollectedGemCount();
    static void SetCollectedGemCount(int gems);
    static int CurrentGiftProgress();
    static void SetCurrentGiftProgress(int progress);

private:
    int _currentLevel = -1;
};

}  // namespace tanglo
