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

Vector2 Canvas::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::size() const {
    return RectTransform::Ensure(node()).rect().size();
}

}  // namespace tanglo
