// The "about" screen the settings open: what the game is, whose it is and
// the licences of the fonts and libraries it is drawn with.
#pragma once

#include "game/ui/UIScreen.h"

namespace tanglo {

class Button;

class NoticeUsView : public UIScreen {
public:
    Ref<Button> CloseButton;

    static NoticeUsView& Build(Node& canvas);

    void Init() override;
    void Show() override;
    void Hide() override;
};

}  // namespace tanglo
