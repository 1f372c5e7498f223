// The tutorial's hand picture in the UI: a drawn hand in two sprites, open
// (released) and pressing, on an image whose fingertip is the node's point,
// so wherever the node is placed the finger touches.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace tanglo {

class Image;

class TutorialHand : public Component {
public:
    static constexpr const char* DefaultShape = "hand";
    static constexpr const char* ClickedShape = "handPressed";

    // Screen offset added to every path point, and to the pointer when the
    // hand follows it.
    Vector2 GlobalOffset{0.f, 0.f};
    Ref<Image> Hand;
    Sprite HandDefault = Sprite::Shape(DefaultShape, {200.f, 200.f});
    Sprite HandClicked = Sprite::Shape(ClickedShape, {200.f, 200.f});

    void ChangeSprite(const Sprite& sprite);
    void ClickStart() { ChangeSprite(HandClicked); }
    void ClickEnd() { ChangeSprite(HandDefault); }
    // Follows touch 0 (the mouse on the desktop), pressing while it is down.
    void HandleMouseInput();

    bool IsPressing() const;
    Vector2 offset() const { return _offset; }

protected:
    void Awake() override;

private:
    Vector2 _offset{0.f, 0.f};
    float _canvasScaleRatio = 1.f;
};

}  // namespace tanglo
