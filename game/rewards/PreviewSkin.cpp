// The preview shares the skin's material rather than copying it, so the
// shop and the board always show the same knob.
#include "game/rewards/PreviewSkin.h"

#include "game/rope/KnobMesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

void PreviewSkin::ApplySkinPreview(const SkinPtr& pinSkinData) {
    if (!pinSkinData) return;
    _shownSkin = pinSkinData;
    MeshRenderer* model = previewObject.Get();
    if (!model) return;
    model->SetSharedMaterial(pinSkinData->Material);
    if (auto* shape = model->GetComponent<MeshFilter>())
        shape->SetMesh(KnobMesh::For(pinSkinData->KnobShape));
    bool noPreviewAngle = pinSkinData->PreviewAngle == Vector3(0.f);
    model->node().SetEulerAngles(noPreviewAngle ? pinSkinData->Angle : pinSkinData->PreviewAngle);
}

}  // namespace tanglo
