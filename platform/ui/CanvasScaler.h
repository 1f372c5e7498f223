// Scales a canvas with the screen: the reference resolution maps onto it by a
// log-space blend of the width and height ratios (match 0 keeps the reference
// width, 1 the height), so every aspect ratio splits the difference evenly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class CanvasScaler : public Component {
public:
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;

    const Vector2& referenceResolution() const { return _referenceResolution; }
    // Both sides must be positive; anything else is refused with a log line.
    void SetReferenceResolution(const Vector2& r);
    // 0 = match width, 1 = match height; clamped to [0, 1], NaN refused.
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m);

    // Pixels per reference unit on a screen of this size (1 for an empty
    // screen, so nothing divides by zero).
    float ScaleFactorFor(const Vector2& screenPixels) const;
    static float ScaleFactor(const Vector2& screenPixels, const Vector2& reference, float match);

private:
    Vector2 _referenceResolution{kReferenceWidth, kReferenceHeight};
    float _match = 0.f;
};

}  // namespace tanglo
