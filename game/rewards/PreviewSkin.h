// The model that shows one pin skin off the board (in the shop and on the
// gift screen): it wears the skin's knob material at the skin's preview
// angle.
#pragma once

#include "game/rewards/SkinManager.h"
#include "platform/core/Component.h"

namespace tanglo {

class MeshRenderer;

class PreviewSkin : public Component {
public:
    Ref<MeshRenderer> previewObject;
    // Degrees a second the model turns about the screen's vertical, on top
    // of the skin's angle; 0 holds it still.
    float TurnSpeed = 0.f;

    // The model takes the skin's material as its shared one and turns to
    // PreviewAngle, or to Angle when PreviewAngle is (0, 0, 0). A null skin
    // leaves the model as it was.
    void ApplySkinPreview(const SkinPtr& pinSkinData);
    // The skin shown last, so the renderer knows which knob shape to draw.
    const SkinPtr& shownSkin() const { return _shownSkin; }

protected:
    void Update() override;

private:
    void Pose();

    SkinPtr _shownSkin;
    Vector3 _angle{0.f};
    float _turn = 0.f;
};

}  // namespace tanglo
