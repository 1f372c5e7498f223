/*
 * Works out the picture's proportions and whether its camera draws into it; sides are clamped
 * first, so a height of 0 counts as 1 and cannot divide by zero.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"

namespace tanglo {

float RenderTexture::aspect() const {
    int w = std::clamp(width, 1, MaxSide), h = std::clamp(height, 1, MaxSide);
    return static_cast<float>(w) / static_cast<float>(h);
}

bool RenderTexture::IsDrawn() const {
    if (!isActiveAndEnabled() || textureName.empty()) return false;
    Camera* cam = GetComponent<Camera>();
    return cam && cam->isActiveAndEnabled();
}

}  // namespace tanglo
