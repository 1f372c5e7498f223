// The debug screen: jump to a level by its number, step to the next or the
// previous one, and set the gem balance. The start screen's debug button
// opens it over whatever shows; Close hides it.
#pragma once

#include <string>

#include "game/ui/UIScreen.h"
#include "game/ui/IDebugGame.h"
#include "platform/core/InterfaceRef.h"

namespace tanglo {

class Button;
class InputField;
class Text;

class DebugView : public UIScreen {
public:
    Ref<Button> ChooseLevel;
    Ref<Button> NextLevel;
    Ref<Button> PreLevel;
    Ref<Button> Close;
    Ref<Button> ChangeGem;
    // The 1-based level number.
    Ref<InputField> Input;
    Ref<InputField> InputGem;
    // What the game has now: level number and gems.
    Ref<Text> Status;
    // The game the view changes; handed over when it is built.
    InterfaceRef<IDebugGame> Game;

    // The view's widgets under `canvas`, fields wired, node active (the
    // screen manager's Init deactivates it).
    static DebugView& Build(Node& canvas);

    void Init() override;
    // Not used: the view is opened by activating its node.
    void Show() override {}
    void Hide() override;

    void JumpLevel();
    void JumpNextLevel();
    void JumpPreLevel();
    void ChangeGemAmount();

    // The text as a whole number; anything else counts as 0.
    static int NumberOr0(const std::string& text);

protected:
    void OnEnable() override;

private:
    void RefreshStatus();
};

}  // namespace tanglo
