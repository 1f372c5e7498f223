/*
 * Turns a screen size into pixels per reference unit by blending the width and height ratios as
 * logarithms. The setters keep the stored reference and match in range, and ScaleFactorFor passes
 * both to the static ScaleFactor, which checks its own arguments because it can be called
 * directly.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"

namespace tanglo {

void CanvasScaler::SetReferenceResolution(const Vector2& r) {
    if (!(r.x > 0.f) || !(r.y > 0.f) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        Debug::LogError("CanvasScaler: reference resolution must be positive, got " +
                        std::to_string(r.x) + " x " + std::to_string(r.y));
        return;
    }
    _referenceResolution = r;
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (std::isnan(m)) {
        Debug::LogError("CanvasScaler: width/height match is not a number");
        return;
    }
    _match = std::clamp(m, 0.f, 1.f);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screenPixels) const {
    return ScaleFactor(screenPixels, _referenceResolution, _match);
}

float CanvasScaler::ScaleFactor(const Vector2& screen, const Vector2& reference, float match) {
    if (!(screen.x > 0.f) || !(screen.y > 0.f) || !(reference.x > 0.f) || !(reference.y > 0.f))
        return 1.f;
    double logWidth = std::log2(double(screen.x) / reference.x);
    double logHeight = std::log2(double(screen.y) / reference.y);
    double m = std::clamp(double(match), 0.0, 1.0);
    // Reference 1080 x 1920 on a 2160 x 1920 screen gives logs 1 and 0; match 0.5 yields 2^0.5,
    // about 1.41, where a plain average would give 1.5.
    return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * m));
}

}  // namespace tanglo
