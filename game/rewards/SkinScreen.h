// The skin shop: three snapping pages of pin skins by rarity, a button that
// unlocks a random locked skin of the page for gems (with a short choosing
// animation when several are left), a rewarded video that pays gems, and a
// turning preview of the active skin.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/UIScreen.h"
#include "game/rewards/IShopHost.h"
#include "game/rewards/SkinManager.h"
#include "platform/core/InterfaceRef.h"
#include "platform/routine/Routine.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/Sprite.h"

namespace tanglo {

class Button;
class CanvasGroup;
class Image;
class PagedScrollView;
class PreviewSkin;
class RectTransform;
class SkinDataView;
class Text;

// A sprite and the tint it is drawn with: the shop's art is procedural, so a
// page's look is as much its colour as its shape.
struct TintedSprite {
    Sprite sprite;
    Color tint = Color::White();
    void ApplyTo(Image& image) const;
};

class SkinScreen : public UIScreen {
public:
    static constexpr int PageCount = 3;
    static constexpr int SkinPerPage = 6;
    static constexpr const char* VideoPlacement = "shop_mfzs";
    static constexpr float WatchClickInterval = 0.5f;
    static constexpr float FadeTime = 0.25f;
    static constexpr float PanelShowTime = 0.3f;
    static constexpr float CloseButtonTime = 0.2f;
    static constexpr float CloseButtonShownY = 27.f;
    static constexpr float CloseButtonHiddenY = -49.f;
    static constexpr float SpinnerTurnTime = 2.f;
    static constexpr float WatchButtonRestScale = 1.f;
    // The choosing animation: each punch, and the pause after entry i of
    // PunchPause + PunchPauseStep * i.
    static constexpr float PunchTime = 0.25f;
    static constexpr float PunchPause = 0.05f;
    static constexpr float PunchPauseStep = 0.01f;
    // Degrees a second the preview turns.
    static constexpr float PreviewTurnSpeed = 40.f;
    static constexpr const char* Titles[PageCount] = {"COMMON", "RARE", "LEGENDARY"};

    TintedSprite UnlockButtonDefaultSprite, UnlockButtonDisabledSprite;
    TintedSprite CommonBg, RareBg, LegendaryBg;
    TintedSprite CommonCloseBg, RareCloseBg, LegendaryCloseBg;
    TintedSprite CommonButtonBg, RareButtonBg, LegendaryButtonBg;

    Ref<Image> PageBg;
    // The video button's loading cover; its first child is the spinner.
    Ref<Image> watchButtonLoading;
    Ref<Image> closeButtonImage;

    Ref<Button> WatchButton;
    Ref<Button> UnlockRandomButton;
    Ref<Button> CloseButton;
    // The category tab, dressed per page.
    Ref<Button> Hoops;
    Ref<Button> CustomPolicy;
    Ref<Button> SceretPolicy;

    Ref<Text> WatchPrizeText;
    Ref<Text> UnlockCostText;
    Ref<Text> Title;

    // The sheet that slides up with the pages on it.
    Ref<RectTransform> Panel;
    Ref<PagedScrollView> Scroll;
    Ref<Node> CommonPage, RarePage, LegendaryPage;
    // One shop item, made under the given page.
    std::function<SkinDataView&(Node& page, int itemIndex)> ItemTemplate;

    Ref<CanvasGroup> MainCanvasGroup;
    Ref<CanvasGroup> SkinPreviewScreen;
    Ref<Node> SkinPreviewEnvironment;
    // The thumbnails' cameras: each films its skin once, as a still.
    Ref<Node> ThumbnailStudio;
    Ref<Node> GemPanel;
    Ref<tanglo::PreviewSkin> PreviewSkin;
    // The dots under the pages, one per page.
    std::array<Ref<Image>, PageCount> PageDots;

    // Set when the screens are set up.
    Ref<tanglo::SkinManager> SkinManager;
    InterfaceRef<IShopHost> Host;

    std::array<std::vector<SkinPtr>, PageCount> SkinsData;
    std::array<std::array<Ref<SkinDataView>, SkinPerPage>, PageCount> SkinDataViews;

    // The screen's widgets under `canvas`, fields wired, hidden; the 3D
    // preview set-up stands off the board in the canvas's world.
    static SkinScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    // Refreshes every page, but only while the shop is open.
    void UpdateAllPages();
    void UpdatePageItemsState(int pageIndex);
    void UpdateSkinViewState(int pageIndex, int itemIndex);
    void UpdateUnlockButtonState();
    void UpdateWatchButtonState(bool asAdReady);

    void OnItemClicked(int pageIndex, int itemIndex);
    void SelectSkin(const SkinPtr& skin);
    void OnUnlockClicked();
    void OnWatchForGemClicked();
    void VideoReward(bool finished);
    void OnCloseButtonClicked();
    void OnSceretPolicyClicked();
    void OpenUserAgreementNoCompany();
    void OnPageChanged(int index);
    void PlayWatchButtonHighlightAnimation();

    int GetCurrentPageUnlockCost() const;
    SkinRarity currentRarity() const { return _currentRarity; }
    bool canClick() const { return _canClick; }
    bool isChoosing() const { return _choosing; }
    // The views punched by the last choosing animation, in order.
    const std::vector<Ref<SkinDataView>>& lastChoice() const { return _lastChoice; }
    static SkinRarity RarityOfPage(int page);

protected:
    void LateUpdate() override;

private:
    // Sizes the sheet and the preview to the screen's shape.
    void FitToScreen();
    void Populate(int pageIndex, Node* page);
    void InitSkinItemView(int pageIndex, int itemIndex);
    void StartRandomChooseAnimation(int pageIndex, int selectedIndex,
                                    std::function<void()> onFinished);
    void FocusOnCurrentSkinPage();
    void EnableSkinPreviewScreen();
    void DisableSkinPreviewScreen();
    void StopScreenTweens();
    void ShowPageDots(int index);
    int GemCount() const;
    void SetGemCount(int gems);
    void RefreshGemCounter();

    SkinRarity _currentRarity = SkinRarity::Common;
    Vector2 _panelOrigPosition{0.f};
    Ref<RectTransform> _closeButtonRect;
    bool _canClick = true;
    bool _choosing = false;
    SequenceHandle _choice;
    std::vector<Ref<SkinDataView>> _lastChoice;
    RoutineHandle _hideRoutine;
    Vector2 _fittedFor{0.f};
};

}  // namespace tanglo
