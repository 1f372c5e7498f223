// Managers a test world leaves out are skipped, so the lifecycle can be
// exercised piece by piece; in the game every reference is set.
#include "game/flow/GameManager.h"

#include <stdexcept>
#include <string>

#include "game/ads/AdHooks.h"
#include "game/analytics/Analytics.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GiftManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/level/RopeDragController.h"
#include "game/level/ThemeManager.h"
#include "game/native/SoundManager.h"
#include "game/rewards/SkinManager.h"
#include "game/rewards/SkinScreen.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/KnobLook.h"
#include "game/rope/KnobMesh.h"
#include "game/rope/Rope3DKnob.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {
// A stored 1 means rated; a missing key reads as -1, so the popup may still come.
constexpr const char* kRatedOnceKey = "RatedOnce";

// Puts the current skin's material, angle and shape on a knob. Without a skin the knob keeps the
// look it has.
void DressKnob(const SkinManager& skins, Rope3DKnob& knob) {
    SkinPtr skin = skins.CurrentHoopSkin();
    if (!skin) return;
    // The renderer may sit on a separate body node; if none is assigned, the one on the knob's own
    // node is used. Mesh and look are then taken from the renderer's node, not the knob's.
    MeshRenderer* r = knob.Renderer ? knob.Renderer.Get() : knob.GetComponent<MeshRenderer>();
    if (r) r->SetSharedMaterial(skin->Material);
    knob.node().SetEulerAngles(skin->Angle);
    // A knob with a body of its own shows the skin's shape there, held at
    // the skin's angle whatever the rope does to the knob.
    if (MeshFilter* shape = r ? r->GetComponent<MeshFilter>() : nullptr)
        shape->SetMesh(KnobMesh::For(skin->KnobShape));
    if (KnobLook* look = r ? r->GetComponent<KnobLook>() : nullptr) look->SetAngle(skin->Angle);
}
}  // namespace

// The first manager becomes the instance and connects the board. A later one destroys its whole
// node, and with it the other managers sitting there, without touching the hooks.
void GameManager::Awake() {
    if (!_instance) {
        _instance = this;
        ConnectBoard();
    } else if (_instance.Get() != this) {
        world().Destroy(&node());
    }
    world().targetFrameRate = 60;
    _economy = EconomyConstants{};
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the hooks that belong to the living instance.
    if (_instance.Get() != this) return;
    _instance = nullptr;
    DisconnectBoard();
}

// The hooks capture this manager and read its fields when called, so managers found later in
// OnGameSceneLoaded are seen without connecting again. For the same reason a hook added here must
// also be cleared in DisconnectBoard, or it would point at a dead manager.
void GameManager::ConnectBoard() {
    world().Service<AdHooks>().Game = this;
    BoardHooks& hooks = world().Service<BoardHooks>();
    hooks.Theme = [this] { return ThemeManager.Get(); };
    hooks.ThemeBodyColor = [this](RopeColor c) -> std::optional<Color> {
        // The rope colour is used as an index into Materials, so it is checked against the size
        // first. No value tells the board that the theme has no colour to give.
        if (!ThemeManager || static_cast<size_t>(c) >= ThemeManager->Materials.size())
            return std::nullopt;
        MaterialData data = ThemeManager->GetMaterialData(c);
        if (!data.BodyMaterial) return std::nullopt;
        return data.BodyMaterial->color();
    };
    hooks.CurrentLevel = [this] {
        return LevelManager ? LevelManager->CurrentLevel.Get() : nullptr;
    };
    hooks.RecheckPins = [this](Rope3D& rope) {
        if (LevelManager && LevelManager->CurrentLevel)
            LevelManager->CurrentLevel->CheckForSnappingRopePinConnections(rope, false);
    };
    hooks.DragController = [this] { return RopeDragController.Get(); };
    // Needs no capture because GameState is shared by the class rather than held per manager.
    hooks.GameIsPlaying = [] { return GameState == State::Playing; };
    // Unlike GetCurrentLevel, which gives 0, this keeps "no player manager" apart from "first
    // level".
    hooks.CurrentLevelIndex = [this]() -> std::optional<int> {
        if (!PlayerManager) return std::nullopt;
        return PlayerManager->CurrentLevel();
    };
    hooks.SkinIsDefault = [this] { return !SkinManager || SkinManager->IsCurrentSkillIsDefSkin(); };
    hooks.DressKnob = [this](Rope3DKnob& knob) {
        if (SkinManager) tanglo::DressKnob(*SkinManager, knob);
    };
    // A touch hides the hint in whatever state the game is, but starts a level only while one is
    // waiting, so touches during play do not restart it. The returned handle is kept for
    // DisconnectBoard.
    _boardTouchListener = hooks.BoardTouchBegan.AddListener([this] {
        if (UIManager && UIManager->TapToStart) UIManager->TapToStart->SetActive(false);
        if (GameState == State::WaitingToStart) StartLevel();
    });
    _ropePinListener = hooks.RopePinned.AddListener([this] { OnRopePin(); });
}

void GameManager::DisconnectBoard() {
    if (AdHooks* ads = world().FindService<AdHooks>()) ads->Game = nullptr;
    BoardHooks* hooks = FindBoardHooks(world());
    if (!hooks) return;
    // The world may outlive this manager (a test re-uses it): the board must
    // then read as having no game around, as before one was made.
    hooks->Theme = nullptr;
    hooks->ThemeBodyColor = nullptr;
    hooks->CurrentLevel = nullptr;
    hooks->RecheckPins = nullptr;
    hooks->DragController = nullptr;
    hooks->GameIsPlaying = nullptr;
    hooks->CurrentLevelIndex = nullptr;
    hooks->SkinIsDefault = nullptr;
    hooks->DressKnob = nullptr;
    hooks->BoardTouchBegan.RemoveListener(_boardTouchListener);
    hooks->RopePinned.RemoveListener(_ropePinListener);
}

// The loader calls this once the game scene is active. The scene's own managers are looked up
// first, then each one present is initialised, and only then is a level built, since CreateLevel
// uses them.
void GameManager::OnGameSceneLoaded() {
    // These members have the same names as their types, so the types must be written with tanglo::
    // here. If nothing is found, an earlier reference is kept.
    if (auto* analytics = world().FindObjectOfType<tanglo::Analytics>()) Analytics = analytics;
    if (auto* ui = world().FindObjectOfType<tanglo::UIManager>()) UIManager = ui;
    if (auto* theme = world().FindObjectOfType<tanglo::ThemeManager>()) ThemeManager = theme;
    if (Analytics) Analytics->Init();
    if (LevelManager) LevelManager->Init();
    if (RopeDragController) RopeDragController->Init();
    if (SkinManager) SkinManager->Init(false);
    if (GiftManager) GiftManager->Init();
    if (UIManager) UIManager->Init();
    _gameSceneLoaded = true;
    CreateLevel();
    // The index counts from 0, so the banner starts with the fifth level. This is tested when the
    // scene loads, not at each new level.
    if (GetCurrentLevel() > 3) Sdks::Publisher().OpenPlacement(BannerPlacement);
}

void GameManager::CreateLevel() {
    if (LevelManager) LevelManager->CreateLevel();
    if (ThemeManager) ThemeManager->SetGroundMaterial();
    if (UIManager) UIManager->ChangeScreen(UIScreens::Start);
    // Must come before StartLevel below, which sets Playing; set afterwards, it would put the
    // first two levels back to waiting.
    GameState = State::WaitingToStart;
    int index = GetCurrentLevel();
    // The first two levels skip the start screen.
    if (index == 0 || index == 1) StartLevel();
    // Materials and meshes are shared pointers, freed with their last user,
    // so there is nothing to ask the asset system to release.
}

void GameManager::OnCreateLevel() {
    // An interstitial being shown builds the level when it reports back.
    if (Ads && Ads->ShowInterstitial()) return;
    CreateLevel();
}

// Reached from the first board touch, or straight from CreateLevel for the first two levels.
void GameManager::StartLevel() {
    GameState = State::Playing;
    if (UIManager) UIManager->ChangeScreen(UIScreens::Game);
    if (LevelManager) LevelManager->StartLevel();
    tanglo::Analytics::OnLevelStarted(GetCurrentLevel());
}

void GameManager::OnLevelRetry() {
    tanglo::Analytics::OnLevelFailed(GetCurrentLevel(), true);
    OnCreateLevel();
}

void GameManager::OnLevelWin() {
    // Lets a level be won once. Two ropes pinned shortly after each other schedule two checks; the
    // first sets Won and the second stops here. A rewarded skip that arrives outside play is
    // dropped the same way.
    if (GameState != State::Playing) return;
    if (LevelManager && LevelManager->CurrentLevel)
        LevelManager->CurrentLevel->DisableLevelTutorial();
    // From here on GetCurrentLevel gives the next level. Winning index 3 stores 4, so the
    // analytics call below subtracts 1 to report 3, while the rate popup check sees 4.
    if (PlayerManager) PlayerManager->SetCurrentLevel(GetCurrentLevel() + 1);
    GameState = State::Won;
    SoundManager::Play(GameSound::Win);
    if (UIManager) UIManager->ChangeScreen(UIScreens::Win);
    if (Ads) Ads->GameEnded(true);
    tanglo::Analytics::OnLevelPassed(GetCurrentLevel() - 1);
    CheckForRatePopup();
}

// The check waits for WinCheckDelay, and each pin schedules its own; OnLevelWin sorts out the
// repeats.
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
    // Turns the index into a number counted from 1: index 4 with offset 0 gives "L_5", and with
    // offset -1 "L_4".
    return "L_" + std::to_string(offset + GetCurrentLevel() + 1);
}

bool GameManager::CheckForRatePopup() {
    if (PlayerPrefs::GetInt(kRatedOnceKey, -1) == 1) return false;
    int index = GetCurrentLevel();
    // OnLevelWin has already advanced the index, so these stand for having just won the 4th, 25th
    // and 100th level.
    if (index == 4 || index == 25 || index == 100) {
        if (UIManager) UIManager->ShowRatePopup(false);
        return true;
    }
    return false;
}

void GameManager::OnRatedOnce() {
    PlayerPrefs::SetInt(kRatedOnceKey, 1);
}

// The skip button needs both an ad on offer and a level after the first two; without Ads it is
// hidden.
void GameManager::RefreshRewardedAdButtons() {
    if (!UIManager) return;
    int index = GetCurrentLevel();
    bool offerSkip = Ads && Ads->ShouldOfferRewardedVideo(RewardType::Skip);
    if (tanglo::GameScreen* game = UIManager->GameScreen.Get())
        if (Button* skip = game->Skip.Get())
            skip->node().SetActive(index != 0 && index != 1 && offerSkip);
    if (tanglo::SkinScreen* shop = UIManager->SkinScreen.Get())
        shop->UpdateWatchButtonState(Ads && Ads->ShouldOfferRewardedVideo(RewardType::Gem));
}

// False means no ad was shown, which is also reported to analytics, so the caller should not
// expect a reward to follow.
bool GameManager::ShowRewarded(RewardType type) {
    bool shown = Ads && Ads->ShowRewarded(type);
    if (!shown) tanglo::Analytics::OnRewardNotReady(Ads ? Ads->GetNameOfType(type) : "");
    return shown;
}

void GameManager::OnRewardedFinished(RewardType type) {
    switch (type) {
        case RewardType::Skip:
            // A skip counts as a win and goes the same way, with the index advanced and the win
            // screen shown.
            OnLevelWin();
            break;
        case RewardType::RewardGift:
        case RewardType::RewardSkin:
            if (GiftManager) GiftManager->ClaimGift();
            break;
        case RewardType::Gem:
            // The new balance is stored first, then the label and the unlock button are refreshed,
            // as the label reads the stored count back.
            tanglo::PlayerManager::SetCollectedGemCount(tanglo::PlayerManager::CollectedGemCount() +
                                                        _economy.VideoWatchGemPrize);
            if (UIManager && UIManager->StartScreen)
                if (Text* gems = UIManager->StartScreen->GemCountText.Get())
                    gems->SetText(std::to_string(tanglo::PlayerManager::CollectedGemCount()));
            if (UIManager && UIManager->SkinScreen)
                UIManager->SkinScreen->UpdateUnlockButtonState();
            break;
        default:
            break;
    }
}

void GameManager::OnRewardedReady(const std::string& /*adId*/) {
    RefreshRewardedAdButtons();
}

// An expired ad may leave nothing to offer, so the buttons are worked out anew, just as when one
// becomes ready.
void GameManager::OnRewardedExpired(RewardType /*type*/) {
    RefreshRewardedAdButtons();
}

void GameManager::OnAdsLoadingFinished() {
    throw std::logic_error("GameManager::OnAdsLoadingFinished is not implemented");
}

}  // namespace tanglo
