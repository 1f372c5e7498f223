// The screen a level waits on before play: the gem balance, the level
// number borrowed from the game screen, and the tap-to-start area that
// begins the level the moment a finger goes down.
#pragma once

#include "game/ui/UIScreen.h"

namespace tanglo {

class Button;
class PointerDownArea;
class SettingManager;
class Text;

class StartScreen : public UIScreen {
public:
    Ref<Text> GemCountText;
    // Opens the skin shop.
    Ref<Button> HoopSkins;
    // Toggles the settings panel.
    Ref<Button> Settings;
    // Opens the debug view.
    Ref<Button> DebugButton;
    // Where the publisher's cross-promotion item sits.
    Ref<Node> PushItem;
    Ref<PointerDownArea> TapToStart;
    // The gem counter panel; the skin shop and the gift screen borrow it.
    Ref<Node> GemCountWrapper;
    Ref<tanglo::SettingManager> SettingManager;

    // The screen's widgets under `canvas`, fields wired, node inactive.
    static StartScreen& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;

    // The gem counter shows the stored balance.
    void RefreshGem();

    // The level label's gap in the top row: clear of the settings button
    // (50 + 150 from the left) and the gem counter (40 + 330 from the
    // right), with a little air on each side; its height is the game screen's.
    static constexpr float LabelGapLeft = 216.f;
    static constexpr float LabelGapRight = 386.f;

private:
    void OnTapToStart();
    static void PlaceLevelLabel(Text& label, int index);
};

}  // namespace tanglo
