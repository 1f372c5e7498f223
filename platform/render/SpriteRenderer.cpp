/*
 * Decides whether a sprite shows: live, named and not fully transparent.
 */
#include "platform/render/SpriteRenderer.h"

namespace tanglo {

bool SpriteRenderer::IsVisible() const {
    return isActiveAndEnabled() && !sprite.empty() && color.a > 0.f;
}

}  // namespace tanglo
