// The camera that films the shop's skin preview: when it is created it makes
// its 512 x 512 render texture and hands it to the UI picture that shows it.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace tanglo {

class PreviewCameraUI;

class PreviewCamera : public Component {
public:
    static constexpr int TextureSide = 512;

    // The render texture's name; the world's one preview film.
    std::string PreviewCameraRenderTexture = "SkinPreview";
    Ref<PreviewCameraUI> PreviewCameraUi;

    // Passes the texture to the UI picture (again, after it was rewired).
    void SetAllUIImages();

protected:
    void Awake() override;
};

}  // namespace tanglo
