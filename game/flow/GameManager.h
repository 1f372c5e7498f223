// The spine of the game: holds the game state and the managers, creates and
// starts each level, notices the win, advances the stored level index and
// pays out rewarded videos. Ad services report to it as ICorvelGameHooks.
#pragma once

#include <cstdint>
#include <string>

#include "game/ads/ICorvelGameHooks.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/RewardType.h"
#include "platform/core/WorldLocal.h"
#include "game/flow/State.h"
#include "game/rope/GameConstants.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"

namespace tanglo {

class Analytics;
class GiftManager;
class LevelManager;
class PlayerManager;
class RopeDragController;
class SkinManager;
class ThemeManager;
class UIManager;

class GameManager : public Component, public ICorvelGameHooks {
public:
    static constexpr float WinCheckDelay = 0.15f;
    static constexpr const char* BannerPlacement = "banner";

    // The one live game manager, or null.
    static GameManager* Instance() { return _instance.Get(); }
    // The current world's state (each game has its own).
    struct GameStateTag {};
    static inline const WorldValue<State, GameStateTag> GameState{};

    // Set when the boot scene is authored.
    Ref<tanglo::PlayerManager> PlayerManager;
    Ref<tanglo::RopeDragController> RopeDragController;
    Ref<tanglo::LevelManager> LevelManager;
    Ref<tanglo::SkinManager> SkinManager;
    // The game's ad service.
    InterfaceRef<IVideoAds> Ads;
    Ref<tanglo::GiftManager> GiftManager;
    // Found once the game scene has loaded.
    Ref<tanglo::Analytics> Analytics;
    Ref<tanglo::ThemeManager> ThemeManager;
    Ref<tanglo::UIManager> UIManager;

    EconomyConstants Economy() const { return _economy; }
    // OnGameSceneLoaded has run.
    bool gameSceneLoaded() const { return _gameSceneLoaded; }

    void OnGameSceneLoaded();
    void CreateLevel();
    void OnCreateLevel();
    void StartLevel();
    void OnLevelRetry();
    void OnLevelWin();
    void SkipLevel() { OnLevelWin(); }
    void OnRopePin();
    int GetCurrentLevel() override;
    std::string GetStatsLevel(int offset);
    bool CheckForRatePopup();
    void OnRatedOnce();
    void RefreshRewardedAdButtons();
    bool ShowRewarded(RewardType type);

    // --- ICorvelGameHooks ---
    void OnRewardedFinished(RewardType type) override;
    void OnRewardedReady(const std::string& adId) override;
    void OnRewardedExpired(RewardType type) override;
    void OnInterstitialFinished() override { CreateLevel(); }
    void OnBannerShown(float /*height*/) override {}
    void OnBannerHid() override {}
    bool IsDebug() const override { return false; }
    // Nothing reports it; an ad layer that starts to must say what it means
    // first, so it throws std::logic_error.
    void OnAdsLoadingFinished() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Hands the board and the ad layer what they report to and ask of the
    // game, and listens to the board's events.
    void ConnectBoard();
    void DisconnectBoard();

    struct InstanceTag {};
    static inline const WorldRef<GameManager, InstanceTag> _instance{};
    uint64_t _boardTouchListener = 0;
    uint64_t _ropePinListener = 0;
    EconomyConstants _economy{};
    bool _gameSceneLoaded = false;
};

}  // namespace tanglo
