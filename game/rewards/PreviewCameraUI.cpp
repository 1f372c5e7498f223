/*
 * Shows a named texture on this node's raw image; one added here ignores raycasts, while an
 * existing one keeps its setting.
 */
#include "game/rewards/PreviewCameraUI.h"

#include "platform/core/Node.h"
#include "platform/ui/RawImage.h"

namespace tanglo {

void PreviewCameraUI::SetRawImage(const std::string& texture) {
    RawImage* picture = GetComponent<RawImage>();
    if (!picture) {
        picture = &node().AddComponent<RawImage>();
        picture->SetRaycastTarget(false);
    }
    picture->SetTexture(texture);
}

}  // namespace tanglo
