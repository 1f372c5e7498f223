// A piece's colour symbol: a sprite lying on top of the piece it marks (a
// hole, knob, socket or pin), upright on screen however the board is
// turned, shown while the board's symbol mode is on.
#pragma once

#include <vector>

#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"

namespace tanglo {

class MeshRenderer;
class SpriteRenderer;

class ColorSymbol : public Component {
public:
    tanglo::RopeColor Color = tanglo::RopeColor::Red;
    // The piece it lies on: the symbol sits just above that mesh's top and
    // takes an ink that stands out on the colour it shows.
    Ref<MeshRenderer> Piece;
    // World units across.
    float Size = 0.3f;
    // World units further toward the camera than the piece's top: a hole's
    // symbol stands over the rope rising out of it.
    float Lift = 0.f;
    // Faint marks on the piece's face that would blur the symbol: hidden
    // while it shows (a socket's target rings).
    std::vector<Ref<SpriteRenderer>> Covers;

    SpriteRenderer* Sprite() const { return _sprite.Get(); }

protected:
    void Awake() override;
    // After the knob has followed the finger, so the symbol rides with it.
    void LateUpdate() override;

private:
    void Place();

    Ref<SpriteRenderer> _sprite;
    float _degrees = 0;
    Vector2 _scale{1.f};
};

}  // namespace tanglo
