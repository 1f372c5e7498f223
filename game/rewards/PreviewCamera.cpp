/*
 * Sets up the preview node on Awake, reusing a render texture or camera already there, then passes
 * the texture's name to the linked picture, if one is linked.
 */
#include "game/rewards/PreviewCamera.h"

#include "game/rewards/PreviewCameraUI.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace tanglo {

void PreviewCamera::Awake() {
    RenderTexture* film = GetComponent<RenderTexture>();
    if (!film) film = &node().AddComponent<RenderTexture>();
    film->textureName = PreviewCameraRenderTexture;
    film->width = film->height = TextureSide;
    if (!GetComponent<Camera>()) node().AddComponent<Camera>();
    SetAllUIImages();
}

void PreviewCamera::SetAllUIImages() {
    if (PreviewCameraUI* ui = PreviewCameraUi.Get()) ui->SetRawImage(PreviewCameraRenderTexture);
}

}  // namespace tanglo
