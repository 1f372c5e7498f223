// The screens, analytics, ads and gifts plug into the steps below as they
// arrive; until then each of their places is marked where it belongs, so
// the order of the level lifecycle stays exactly as it will be.
#include "game/flow/GameManager.h"

#include <string>

#include "game/flow/CorvelScheduler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/level/Level.h"
#include "game/level/ThemeManager.h"
#include "game/rewards/SkinManager.h"
#include "game/rope/RopeDragController.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"

namespace tanglo {

namespace {
constexpr const char* kRatedOnceKey = "RatedOnce";
}  // namespace

void GameManager::Awake() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.Get() != this) {
        world().Destroy(&node());
    }
    world().targetFrameRate = 60;
    _economy = EconomyConstants{};
}

void GameManager::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void GameManager::OnGameSceneLoaded() {
    // The UI manager and the analytics object are found here too once they exist.
    if (auto* theme = world().FindObjectOfType<tanglo::ThemeManager>()) ThemeManager = theme;
    // Analytics.Init() runs here once analytics exist.
    if (LevelManager) LevelManager->Init();
    if (RopeDragController) RopeDragController->Init();
    if (SkinManager) SkinManager->Init(false);
    // GiftManager.Init() and UIManager.Init() follow here once they exist.
    CreateLevel();
    // From index 4 on the publisher's "banner" placement opens here once the ad SDK exists.
}

void GameManager::CreateLevel() {
    if (LevelManager) LevelManager->CreateLevel();
    if (ThemeManager) ThemeManager->SetGroundMaterial();
    // The start screen shows here once the screens exist.
    GameState = State::WaitingToStart;
    int index = GetCurrentLevel();
    // The first two levels skip the start screen.
    if (index == 0 || index == 1) StartLevel();
    // Materials and meshes are shared pointers, freed with their last user,
    // so there is nothing to ask the asset system to release.
}

void GameManager::OnCreateLevel() {
    // An interstitial may take over here once the ad service exists; the
    // level is then created when it reports OnInterstitialFinished.
    CreateLevel();
}

void GameManager::StartLevel() {
    GameState = State::Playing;
    // The game screen shows here once the screens exist.
    if (LevelManager) LevelManager->StartLevel();
    // Analytics reports the level start here once analytics exist.
}

void GameManager::OnLevelRetry() {
    // Analytics reports the retried level as failed here once analytics exist.
    OnCreateLevel();
}

void GameManager::OnLevelWin() {
    if (GameState != State::Playing) return;
    if (LevelManager && LevelManager->CurrentLevel)
        LevelManager->CurrentLevel->DisableLevelTutorial();
    if (PlayerManager) PlayerManager->SetCurrentLevel(GetCurrentLevel() + 1);
    GameState = State::Won;
    // The win screen shows here, the ad service hears that the game ended and
    // analytics reports the level passed, once those exist.
    CheckForRatePopup();
}

void GameManager::OnRopePin() {
    CorvelScheduler::RunDelayed(*this, WinCheckDelay, [this] {
        // Whatever level is current when the check fires is the one judged.
        if (LevelManager && LevelManager->CurrentLevel && LevelManager->CurrentLevel->IsLevelWon())
            OnLevelWin();
    });
}

int GameManager::GetCurrentLevel() {
    return PlayerManager ? PlayerManager->CurrentLevel() : 0;
}

std::string GameManager::GetStatsLevel(int offset) {
    return "L_" + std::to_string(offset + GetCurrentLevel() + 1);
}

bool GameManager::CheckForRatePopup() {
    if (PlayerPrefs::GetInt(kRatedOnceKey, -1) == 1) return false;
    int index = GetCurrentLevel();
    if (index == 4 || index == 25 || index == 100) {
        // The rate popup is asked for here once the screens exist (it stays closed).
        return true;
    }
    return false;
}

void GameManager::OnRatedOnce() {
    PlayerPrefs::SetInt(kRatedOnceKey, 1);
}

void GameManager::OnRewardedFinished(RewardType type) {
    switch (type) {
        case RewardType::Skip:
            OnLevelWin();
            break;
        case RewardType::RewardGift:
        case RewardType::RewardSkin:
            // The gift manager claims the gift here once gifts exist.
            break;
        case RewardType::Gem:
            tanglo::PlayerManager::SetCollectedGemCount(tanglo::PlayerManager::CollectedGemCount() +
                                                        _economy.VideoWatchGemPrize);
            // The start screen's gem counter and the skin shop's unlock button
            // refresh here once the screens exist.
            break;
        default:
            break;
    }
}

}  // namespace tanglo
