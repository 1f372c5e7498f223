// The level index is cached after its first read because every board piece
// asks for it; gems and gift progress are read through on every access.
#include "game/flow/PlayerManager.h"

#include <algorithm>
#include <string>

#include "game/rope/GameConstants.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"

namespace tanglo {

namespace {
constexpr const char* kGemKey = "GemKey";
constexpr const char* kGiftProgressKey = "GiftProgress";
}  // namespace

int PlayerManager::CurrentLevel() {
    if (_currentLevel != -1) return _currentLevel;
    int stored = PlayerPrefs::GetInt(GameConstants::LevelKey, 0);
    // A hand-edited or damaged store must not pick a template that does not
    // exist; the stored value is left for the next win to overwrite.
    _currentLevel = std::clamp(stored, 0, MaxLevel);
    if (_currentLevel != stored)
        Debug::LogError(std::string("PlayerManager: stored ") + GameConstants::LevelKey + " " +
                        std::to_string(stored) + " is outside 0.." + std::to_string(MaxLevel) +
                        ", using " + std::to_string(_currentLevel));
    return _currentLevel;
}

void PlayerManager::SetCurrentLevel(int level) {
    _currentLevel = std::clamp(level, 0, MaxLevel);
    PlayerPrefs::SetInt(GameConstants::LevelKey, _currentLevel);
}

int PlayerManager::CollectedGemCount() {
    return PlayerPrefs::GetInt(kGemKey, 0);
}

void PlayerManager::SetCollectedGemCount(int gems) {
    PlayerPrefs::SetInt(kGemKey, gems);
}

int PlayerManager::CurrentGiftProgress() {
    return PlayerPrefs::GetInt(kGiftProgressKey, 0);
}

void PlayerManager::SetCurrentGiftProgress(int progress) {
    PlayerPrefs::SetInt(kGiftProgressKey, progress);
}

}  // namespace tanglo
