/*
 * Swaps the hand between its open and pressed sprites and moves it with the first touch when
 * HandleMouseInput is called. Each swap also recomputes the offset that is added to the touch
 * position.
 */
#include "game/ui/TutorialHand.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tanglo {

void TutorialHand::Awake() {
    if (Canvas* canvas = GetComponentInParent<Canvas>())
        _canvasScaleRatio = canvas->node().localScale().x;
    ChangeSprite(HandDefault);
}

void TutorialHand::ChangeSprite(const Sprite& sprite) {
    if (Image* image = Hand.Get()) image->SetSprite(sprite);
    Vector2 pixels = sprite.boundsSize() * sprite.pixelsPerUnit;
    // Half the sprite plus the global offset, in canvas scale: 200 pixels at ratio 0.5 with no
    // global offset gives 50.
    _offset = (pixels * 0.5f + GlobalOffset) * _canvasScaleRatio;
}

bool TutorialHand::IsPressing() const {
    const Image* image = Hand.Get();
    return image && image->sprite() == HandClicked;
}

void TutorialHand::HandleMouseInput() {
    if (Input::touchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    node().SetPosition({t.position.x + _offset.x, t.position.y + _offset.y, 0.f});
    if (t.phase == TouchPhase::Began)
        ClickStart();
    else if (IsFinalPhase(t.phase))
        ClickEnd();
}

}  // namespace tanglo
