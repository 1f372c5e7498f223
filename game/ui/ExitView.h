// The exit confirmation the back key brings up: leave the game or stay.
// From the fifth level on it also opens the exit ad.
#pragma once

#include <functional>

#include "game/ui/UIScreen.h"

namespace tanglo {

class Button;

class ExitView : public UIScreen {
public:
    static constexpr const char* ExitPlacement = "exit_game";
    static constexpr int ExitAdFromLevel = 4;

    Ref<Button> Ensure;
    Ref<Button> Cancel;

    // The view's widgets under `canvas`, hidden. `levelIndex` is asked each
    // time the view shows, to decide on the exit ad.
    static ExitView& Build(Node& canvas, std::function<int()> levelIndex);

    void Init() override;
    void Show() override;
    void Hide() override;
    void ExitGame();
    bool IsShown() const;

private:
    std::function<int()> _levelIndex;
};

}  // namespace tanglo
