// The screen shown while a level is played: the level number, and from the
// fifth level on a retry button and a skip paid by a rewarded video.
#pragma once

#include "game/ui/UIScreen.h"

namespace tanglo {

class Button;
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

    Ref<Text> LevelNoText;
    Ref<Button> Retry;
    Ref<Button> Skip;
    // Game time of the last accepted paid skip.
    float clickTime = 0.f;

    static GameScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    void OnRetry();
    void OnSkip();

private:
    void OnSkipVideo(bool finished);
    // The guard only counts from an accepted skip: a first press early in
    // a run must not be swallowed.
    bool _skipAccepted = false;
};

}  // namespace tanglo
