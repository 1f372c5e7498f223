// Owns the game's screens and the few UI nodes several screens share: sets
// every screen up once, switches the current one, and shows the short fading
// information text.
#pragma once

#include <map>
#include <string>

#include "game/ads/IAdScreens.h"
#include "game/flow/UIScreens.h"
#include "game/rewards/IShopHost.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace tanglo {

class DebugView;
class ExitView;
class GameScreen;
class GiftScreen;
class Image;
class LoadingScreen;
class NoticeUsView;
class RatePopup;
class SkinScreen;
class StartScreen;
class Text;
class TutorialHand;
class UIScreen;
class WinScreen;

class UIManager : public Component, public IShopHost, public IAdScreens {
public:
    static constexpr float InfoFadeTime = 0.5f;
    static constexpr float InfoHoldTime = 2.f;

    Ref<Text> InfoText;
    // The pill under the info text, sized to its words and faded with them.
    Ref<Image> InfoPanel;
    static constexpr float InfoPanelAlpha = 0.9f;
    static constexpr float InfoPanelPadX = 48.f;
    static constexpr float InfoPanelPadY = 22.f;
    // What ShowRatePopup makes the popup from.
    Template RatePopupTemplate;

    Ref<tanglo::StartScreen> StartScreen;
    Ref<tanglo::SkinScreen> SkinScreen;
    Ref<tanglo::GameScreen> GameScreen;
    Ref<tanglo::WinScreen> WinScreen;
    Ref<tanglo::GiftScreen> GiftScreen;
    Ref<ExitView> ExitScreen;
    Ref<tanglo::LoadingScreen> LoadingScreen;
    Ref<DebugView> DebugScreen;
    Ref<tanglo::NoticeUsView> NoticeUsView;
    // The tap-to-start hint: the start screen shows it, the first touch on
    // the board hides it.
    Ref<Node> TapToStart;
    Ref<TutorialHand> Hand;
    Ref<Text> GuideText;

    void Init();
    // Hides the current screen and shows the given one, even when they are
    // the same: showing is also how a screen refreshes itself.
    void ChangeScreen(UIScreens uiScreen);
    UIScreens CurrentScreen() const { return _currentlyActiveUiScreen; }
    // The screen registered for an identifier (null before Init, or when
    // that screen is not part of this build).
    UIScreen* ScreenFor(UIScreens uiScreen) const;

    void ShowInfoText(const std::string& info) override;
    // Makes the rate popup from its template and shows it; it is removed
    // when it hides. Asking while one is up changes nothing.
    void ShowRatePopup(bool userInitiated);
    // The popup on screen, or null.
    RatePopup* CurrentRatePopup() const { return _ratePopup.Get(); }
    void SetLoadingScreenVisible(bool status);
    // The back key: shows the exit view, or closes it when it is up.
    void ShowExitGame() override;
    void ShowNoticeUs();

    // --- IShopHost: what the skin shop asks of the flow ---
    int GemCount() const override;
    void SetGemCount(int gems) override;
    void RefreshGemCounter() override;
    Node* GemPanelHome() override;
    void RebuildLevel() override;
    void ShowStartScreen() override { ChangeScreen(UIScreens::Start); }

protected:
    // Hands this manager to the ad layer as its screens, and takes it back.
    void Awake() override;
    void OnDestroy() override;

private:
    UIScreens _currentlyActiveUiScreen = UIScreens::Start;
    std::map<UIScreens, Ref<UIScreen>> _uiScreens;
    Ref<RatePopup> _ratePopup;
};

}  // namespace tanglo
