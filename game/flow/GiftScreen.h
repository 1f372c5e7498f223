// The screen laid over the win screen from the sixth level on: a claim
// button that plays a rewarded video for 300 gems and, after a short wait, a
// no-thanks button worth 100; also the presentations of a claimed skin or
// gem gift and the gift progress bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/UIScreen.h"
#include "platform/routine/Routine.h"

namespace tanglo {

class Button;
class CanvasGroup;
class Image;
class PreviewSkin;
class RectTransform;
class Text;

class GiftScreen : public UIScreen {
public:
    static constexpr const char* ClaimPlacement = "double_mfzs";
    static constexpr const char* LoseGiftPlacement = "level_win";
    static constexpr const char* NativePlacement = "load_msg";
    // The gift screen takes over from the win screen from this level index.
    static constexpr int FirstGiftLevel = 5;
    static constexpr int ClaimGems = 300;
    static constexpr int LoseGiftGems = 100;
    static constexpr float ClaimClickInterval = 1.f;
    static constexpr float LoseGiftFadeTime = 0.4f;
    static constexpr float LoseGiftAlpha = 0.3f;
    static constexpr float ProgressTime = 1.5f;
    // The progress fill at 100, in reference units.
    static constexpr float FillWidth = 550.f;
    static constexpr float FillHeight = 87.f;
    static constexpr float GemGiftWait = 1.f;
    static constexpr float GemCountTime = 1.f;
    static constexpr float GemGiftPause = 1.2f;
    static constexpr float GemSpawnRadius = 200.f;
    static constexpr int FloatingGemCount = 12;
    // The render texture the skin preview is filmed into.
    static constexpr const char* PreviewTexture = "GiftSkinPreview";

    // Its click does nothing; AddMoreProgressForGift hides it.
    Ref<Button> GetMoreProgress;
    // The no-thanks button; its first child carries the label.
    Ref<Button> LoseGift;
    Ref<Button> Claim;
    // Its first child carries the label.
    Ref<Button> TapToContinue;
    Ref<Button> TapToContinueWithOutUsingSkin;
    Ref<Button> UseSkin;
    Ref<Text> AddProgressAmount;
    // The preview knob and its camera, away from the board; on while the
    // preview shows.
    Ref<Node> GiftPreviewEnvironment;
    Ref<Node> skinPreview;
    Ref<Node> randomGiftPreview;
    Ref<Node> progressBarPivot;
    Ref<Node> GiftGem500Wrapper;
    Ref<Node> GiftGem1000Wrapper;
    std::vector<Ref<Node>> FloatingGems;
    Ref<Node> GemLerpPosition;
    Ref<Node> GemSpawnPosition;
    Ref<Image> FillImage;
    Ref<Text> ProgressAmount;
    Ref<tanglo::PreviewSkin> PreviewSkin;
    // Where the native ad placement shows.
    Ref<RectTransform> MsgAd;
    // Game time of the last accepted claim click.
    float clickTime = 0;

    // The screen's widgets under `canvas` (after the win screen, so it lies
    // above it), fields wired, hidden.
    static GiftScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    void OnLoseGiftButtonClicked();
    void OnTapToContinueButtonClicked();
    // The claim video's end: watched to the end pays 300 gems, anything
    // else counts as the no-thanks button.
    void VideoReward(bool finished);

    // The presentations of a claimed gift.
    void OnSkinGiftClaimed(const std::string& skinName);
    void OnGemGiftClaimed(int amount);

    void AddMoreProgressForGift();
    // The end of a progress step that no flow adds yet: a full bar offers
    // the claim again, otherwise the way on fades in.
    void OnAddingNormalProgressCompleted();

private:
    void OnClaimButtonClicked();
    void OnAddMoreProgressButtonClicked() {}
    void UpdateProgressBar(int updateAmount, std::function<void()> onComplete);
    void OnAddingMoreProgressCompleted();
    void ShowClaimUI();
    void ShowSkinPreview(bool shown);
    // Fill and percentage for a progress value.
    void ShowProgress(int value);
    void FlyGems();
    void CountGemsUp(int amount);

    float _noThanksDelay = 1.5f;
    Ref<CanvasGroup> _canvasGroup;
    RoutineHandle _loseGiftButtonActivater;
};

}  // namespace tanglo
