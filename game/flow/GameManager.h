// The spine of the game: holds the game state and the managers, creates and
// starts each level, notices the win and advances the stored level index.
#pragma once

#include <string>

#include "game/ads/RewardType.h"
#include "game/flow/GameConstants.h"
#include "game/flow/State.h"
#include "platform/core/Component.h"

namespace tanglo {

class LevelManager;
class PlayerManager;
class RopeDragController;
class SkinManager;
class ThemeManager;

class GameManager : public Component {
public:
    static constexpr float WinCheckDelay = 0.15f;

    // The one live game manager, or null.
    static GameManager* Instance() { return _instance.Get(); }
    static inline State GameState = State::WaitingToStart;

    Ref<tanglo::PlayerManager> PlayerManager;
    Ref<tanglo::RopeDragController> RopeDragController;
    Ref<tanglo::LevelManager> LevelManager;
    Ref<tanglo::SkinManager> SkinManager;
    Ref<tanglo::ThemeManager> ThemeManager;

    EconomyConstants Economy() const { return _economy; }

    void OnGameSceneLoaded();
    void CreateLevel();
    void OnCreateLevel();
    void StartLevel();
    void OnLevelRetry();
    void OnLevelWin();
    void SkipLevel() { OnLevelWin(); }
    void OnRopePin();
    int GetCurrentLevel();
    std::string GetStatsLevel(int offset);
    bool CheckForRatePopup();
    void OnRatedOnce();
    void OnRewardedFinished(RewardType type);
    void OnInterstitialFinished() { CreateLevel(); }
    bool IsDebug() const { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<GameManager> _instance;
    EconomyConstants _economy{};
};

}  // namespace tanglo
