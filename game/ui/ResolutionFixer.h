// Fits a UI canvas (or a rectangle inside one) to the screen's shape once,
// when created: screens taller than 16:9 lose a strip at the top of the
// main canvas, and phones and tablets scale the canvas differently.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class ResolutionFixer : public Component {
public:
    // A truncated 16/9, and how far past it a screen counts as taller.
    static constexpr float TallAspect = 1.777777f;
    static constexpr float TallMargin = 0.01f;
    // The strip a tall screen trims from the main canvas (reference units).
    static constexpr float TallTrim = 75.f;
    // Height / width above this counts as phone-like.
    static constexpr float PhoneAspect = 1.5f;

    bool IsMainCanvas = false;

    // Only for the main canvas: its scaler's width/height match for the
    // given height / width.
    void SetCanvasScaleMatch(float aspectRatio);

    float mobileCanvasScaleMatch() const { return _mobileCanvasScaleMatch; }
    float tabletCanvasScaleMatch() const { return _tabletCanvasScaleMatch; }

protected:
    void Awake() override;

private:
    float _mobileCanvasScaleMatch = 0.5f;
    float _tabletCanvasScaleMatch = 0.33f;
};

}  // namespace tanglo
