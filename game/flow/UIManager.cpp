// The screens manager: every screen registers here at Init; a change to a
// screen that is not registered leaves the old one hidden and says so.
#include "game/flow/UIManager.h"

#include "game/ads/AdHooks.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GiftScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartScreen.h"
#include "game/flow/WinScreen.h"
#include "game/rewards/SkinManager.h"
#include "game/rewards/SkinScreen.h"
#include "game/ui/AutoRegisterFont.h"
#include "game/ui/DebugView.h"
#include "game/ui/ExitView.h"
#include "game/ui/FontMgr.h"
#include "game/ui/NoticeUsView.h"
#include "game/ui/RatePopup.h"
#include "platform/core/Debug.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInk.h"

namespace tanglo {

void UIManager::Awake() {
    world().Service<AdHooks>().Screens = this;
}

void UIManager::OnDestroy() {
    AdHooks* hooks = world().FindService<AdHooks>();
    // Clears the entry only if it still points here, so a manager that registered later keeps its
    // place.
    if (hooks && hooks->Screens.component() == this) hooks->Screens = nullptr;
}

// The screens' own Init calls run before the table is filled. On the first pass ScreenFor
// therefore returns null inside them, and a ChangeScreen made there would only log a warning.
void UIManager::Init() {
    if (StartScreen) StartScreen->Init();
    if (GameScreen) GameScreen->Init();
    if (WinScreen) WinScreen->Init();
    if (GiftScreen) GiftScreen->Init();
    if (SkinScreen) {
        // The shop sits below the flow: it is handed the catalogue and this
        // manager (for gems, the start screen and the board), and the
        // catalogue is handed the shop it refreshes.
        GameManager* gm = GameManager::Instance();
        tanglo::SkinManager* skins = gm ? gm->SkinManager.Get() : nullptr;
        SkinScreen->SkinManager = skins;
        SkinScreen->Host = this;
        // The shop gets the start screen's own counter node, not a second one, so
        // StartScreen::Show has to take it back.
        if (StartScreen) SkinScreen->GemPanel = StartScreen->GemCountWrapper;
        if (skins) skins->SkinScreen = SkinScreen;
        // Comes after the wiring, so the shop's Init can already use its catalogue, host and gem
        // panel.
        SkinScreen->Init();
    }
    if (LoadingScreen) LoadingScreen->Init();
    if (DebugScreen) DebugScreen->Init();
    if (ExitScreen) ExitScreen->Init();
    if (NoticeUsView) NoticeUsView->Init();

    // Filled afresh on each Init. A screen that is absent gets no entry, which ScreenFor reports
    // as null.
    _uiScreens.clear();
    auto add = [this](UIScreens id, const Ref<UIScreen>& screen) {
        if (screen) _uiScreens[id] = screen;
    };
    add(UIScreens::Start, StartScreen);
    add(UIScreens::Skins, SkinScreen);
    add(UIScreens::Game, GameScreen);
    add(UIScreens::Win, WinScreen);
    add(UIScreens::Gift, GiftScreen);
    add(UIScreens::Exit, ExitScreen);
    add(UIScreens::Loading, LoadingScreen);
    add(UIScreens::Debug, DebugScreen);
    // Only the start screen's debug button opens it.
    if (DebugScreen) DebugScreen->node().SetActive(false);

    AutoRegsterFont::Regster(node());
}

UIScreen* UIManager::ScreenFor(UIScreens uiScreen) const {
    auto it = _uiScreens.find(uiScreen);
    return it == _uiScreens.end() ? nullptr : it->second.Get();
}

void UIManager::ChangeScreen(UIScreens uiScreen) {
    // Start counts as current from construction, so the first change calls Hide on the start
    // screen even if it was never shown.
    if (UIScreen* current = ScreenFor(_currentlyActiveUiScreen)) current->Hide();
    // Set before Show, so code that runs from Show already sees the new screen as current. It is
    // set even when nothing is registered, and the next change then has nothing to hide.
    _currentlyActiveUiScreen = uiScreen;
    if (UIScreen* next = ScreenFor(uiScreen))
        next->Show();
    else
        Debug::LogWarning(std::string("UIManager: no screen registered for ") +
                          UIScreensName(uiScreen));
}

int UIManager::GemCount() const {
    return PlayerManager::CollectedGemCount();
}

void UIManager::SetGemCount(int gems) {
    PlayerManager::SetCollectedGemCount(gems);
}

void UIManager::RefreshGemCounter() {
    if (StartScreen) StartScreen->RefreshGem();
}

Node* UIManager::GemPanelHome() {
    return StartScreen ? &StartScreen->node() : nullptr;
}

void UIManager::RebuildLevel() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->LevelManager) gm->LevelManager->CreateLevel();
}

void UIManager::ShowInfoText(const std::string& info) {
    Text* label = InfoText.Get();
    if (!label) return;
    // The fades are tied to the label, so this ends those of an earlier message, which would
    // otherwise keep writing their alpha over the new one.
    Tweens::Kill(*label);
    label->SetAlpha(0.f);
    label->SetText(info);
    FontMgr::Replace(*label);
    Ref<Image> panel = InfoPanel;
    if (panel) {
        // Round the words as they are laid out, one line or two.
        Rect box = TextInk::LocalBox(*label);
        RectTransform& at = panel->rectTransform();
        // The box is in the label's own coordinates, so its centre is added to the label's
        // position to find the middle of the words.
        at.SetAnchoredPosition(label->rectTransform().anchoredPosition() + box.center());
        // The padding goes on both sides: words 400 by 60 give a panel 496 by 104.
        at.SetSizeDelta({box.width + 2 * InfoPanelPadX, box.height + 2 * InfoPanelPadY});
        panel->SetAlpha(0.f);
    }
    // The tweens can outlast this call, so they hold Refs and test them on each use instead of
    // keeping the raw pointer.
    Ref<Text> ref = label;
    auto get = [ref] { return ref ? ref->color() : Color::Clear(); };
    // One tween drives both: with the text at alpha 0.5 the panel is at 0.45, so it never needs a
    // fade of its own.
    auto set = [ref, panel](Color c) {
        if (ref) ref->SetColor(c);
        if (panel) panel->SetAlpha(c.a * InfoPanelAlpha);
    };
    // The fade out is started only once the fade in completes: 0.5 in, 2 held and 0.5 out make 3
    // seconds in all.
    Tweens::Fade(*label, get, set, 1.f, InfoFadeTime).OnComplete([ref, get, set] {
        if (ref) Tweens::Fade(*ref, get, set, 0.f, InfoFadeTime).SetDelay(InfoHoldTime);
    });
}

void UIManager::ShowRatePopup(bool userInitiated) {
    if (_ratePopup || !RatePopupTemplate) return;
    Node& made = world().Instantiate(RatePopupTemplate);
    RatePopup* popup = made.GetComponent<RatePopup>();
    // The instance is removed again and _ratePopup stays null, so a later request is not blocked
    // by the failed one.
    if (!popup) {
        Debug::LogError("UIManager: the rate popup template has no RatePopup");
        world().Destroy(&made);
        return;
    }
    _ratePopup = popup;
    popup->MarkRated = [] {
        if (GameManager* gm = GameManager::Instance()) gm->OnRatedOnce();
    };
    popup->LevelIndex = [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->PlayerManager ? gm->PlayerManager->CurrentLevel() : 0;
    };
    Ref<Node> node = &made;
    // Clearing _ratePopup is what lets the next request through. The node is held by Ref, in case
    // it is already gone when the popup exits.
    popup->SetOnExit([this, node] {
        _ratePopup = nullptr;
        if (node) world().Destroy(node.Get());
    });
    // Last, so the callbacks are set and a request made from inside Show finds _ratePopup taken
    // and returns.
    popup->Show(userInitiated);
}

// Switches the node alone: neither Show nor Hide runs, and the current screen stays as it was.
void UIManager::SetLoadingScreenVisible(bool status) {
    if (LoadingScreen) LoadingScreen->node().SetActive(status);
}

// The exit view opens over the current screen without ChangeScreen, so closing it needs no screen
// to be restored.
void UIManager::ShowExitGame() {
    ExitView* exit = ExitScreen.Get();
    if (!exit) {
        Debug::LogWarning("UIManager: this build has no exit view");
        return;
    }
    // A second press of the back key answers the question, as on a phone:
    // it stays, rather than opening the exit ad again.
    if (exit->IsShown())
        exit->Hide();
    else
        exit->Show();
}

void UIManager::ShowNoticeUs() {
    if (NoticeUsView)
        NoticeUsView->Show();
    else
        Debug::LogWarning("UIManager: this build has no notice view");
}

}  // namespace tanglo
