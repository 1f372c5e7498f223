/*
 * Looks up shape parameters with a fallback, limits the fill share, and copies the sprite's size
 * to the rectangle.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace tanglo {

float Image::shapeParam(const std::string& key, float fallback) const {
    auto it = _shapeParams.find(key);
    return it == _shapeParams.end() ? fallback : it->second;
}

void Image::SetFillAmount(float f) {
    if (std::isnan(f)) return;
    _fillAmount = std::clamp(f, 0.f, 1.f);
}

void Image::SetNativeSize() {
    // With an empty sprite the rectangle keeps the size it had.
    if (_sprite.empty()) return;
    rectTransform().SetSizeDelta(_sprite.size);
}

}  // namespace tanglo
