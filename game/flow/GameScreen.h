// The screen shown while a level is played: the level number, and from the
// fifth level on a retry button, a skip paid by a rewarded video and, under
// retry, a hint bought with gems (or a video when they are short).
#pragma once

#include "game/ui/UIScreen.h"

namespace tanglo {

class Button;
class HintManager;
class Image;
class Text;

class GameScreen : public UIScreen {
public:
    static constexpr const char* SkipPlacement = "level_fail_mfzs";
    static constexpr const char* RetryPlacement = "game_win";
    // Least game time between two paid skips.
    static constexpr float SkipGuardSeconds = 1.f;

    // How far below the top of the canvas the top row (level label, retry
    // and skip) reaches, in reference units, with a little air under it;
    // the board camera keeps the board below it.
    static constexpr float TopRowReach = 230.f;
    // Half the difference between the skip and retry buttons' widths.
    static constexpr float LabelShiftBesideSkip = 55.f;
    // The hint button's left edge, and where the label then sits: midway
    // between the hint's right edge and the skip's left edge.
    static constexpr float HintLeft = 218.f;
    static constexpr float LabelShiftBesideHint = 24.f;
    static constexpr int LabelFontSize = 72;
    static constexpr float LabelTop = 60.f;
    static constexpr float LabelWidth = 500.f;
    static constexpr float LabelHeight = 150.f;

    Ref<Text> LevelNoText;
    Ref<Button> Retry;
    Ref<Button> Skip;
    Ref<Button> Hint;
    // The hint button's price tag: the gems with their cost, or the video
    // icon when the player has too few.
    Ref<Image> HintPrice;
    Ref<Node> HintGems;
    Ref<Node> HintVideo;
    Ref<tanglo::HintManager> HintManager;
    // Game time of the last accepted paid skip.
    float clickTime = 0.f;

    static GameScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    void OnRetry();
    void OnSkip();
    void OnHint();

protected:
    // Keeps the hint button's tag and switch in step with the gems and
    // with a hint already showing.
    void Update() override;

private:
    void RefreshHintButton();
    void OnSkipVideo(bool finished);
    // The guard only counts from an accepted skip: a first press early in
    // a run must not be swallowed.
    bool _skipAccepted = false;
};

}  // namespace tanglo
