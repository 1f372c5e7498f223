// The screen after a won level: fades in over the board with confetti and
// leads on with its next-level button, or from the sixth level on hands
// over to the gift screen.
#pragma once

#include "game/ui/UIScreen.h"
#include "platform/core/World.h"

namespace tanglo {

class Button;
class CanvasGroup;

class WinScreen : public UIScreen {
public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseTime = 0.8f;

    Ref<Button> NextLevel;
    Template ConfettiTemplate;

    static WinScreen& Build(Node& canvas);
    // The confetti burst: a canvas of its own with falling pieces that
    // removes itself once they have fallen.
    static Node& BuildConfetti(World& world, Node* parent);

    void Init() override;
    void Show() override;
    void Hide() override;

    Node* PopConfetti();
    Node* confetti() const { return _confetti.Get(); }

private:
    Ref<Node> _confetti;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace tanglo
