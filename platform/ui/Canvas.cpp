/*
 * Works out which pixels of the screen a canvas covers and how many of them make one of its units.
 * screenRect() derives the area from the screen size and the width limit on each call, and
 * screenSize() takes its size from there. scaleFactor() hands that size to an enabled scaler, so
 * narrowing the column can change the scale as well.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

void Canvas::Awake() {
    // A root canvas starts as the whole screen; trims (safe areas) come later.
    auto& rt = RectTransform::Ensure(node());
    if (isRootCanvas()) rt.Set({0, 0}, {1, 1}, rt.pivot(), {0, 0}, {0, 0});
}

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(screenSize());
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(f > 0.f) || !std::isfinite(f)) {
        Debug::LogError("Canvas: scale factor must be a positive number, got " + std::to_string(f));
        return;
    }
    _scaleFactor = f;
}

bool Canvas::isRootCanvas() const {
    for (Node* p = node().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetMaxWidthOverHeight(float ratio) {
    if (!(ratio >= 0.f) || !std::isfinite(ratio)) {
        Debug::LogError("Canvas: the widest column must be a ratio of 0 or more, got " +
                        std::to_string(ratio));
        return;
    }
    _maxWidthOverHeight = ratio;
}

Rect Canvas::screenRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // On a 2000 x 1000 screen with ratio 0.5625 the column is round(562.5) = 563 wide and starts
    // at round(718.5) = 719.
    if (_maxWidthOverHeight > 0.f && w > h * _maxWidthOverHeight) {
        // Whole pixels, so the column's edges do not smear the controls.
        float column = std::round(h * _maxWidthOverHeight);
        return {std::round((w - column) * 0.5f), 0.f, column, h};
    }
    return {0.f, 0.f, w, h};
}

Vector2 Canvas::screenSize() const {
    return screenRect().size();
}

Vector2 Canvas::size() const {
    return RectTransform::Ensure(node()).rect().size();
}

}  // namespace tanglo
