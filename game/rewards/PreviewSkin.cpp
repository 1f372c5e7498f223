// The preview shares the skin's material rather than copying it, so the
// shop and the board always show the same knob.
#include "game/rewards/PreviewSkin.h"

#include <cmath>

#include "game/rope/KnobMesh.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

void PreviewSkin::ApplySkinPreview(const SkinPtr& pinSkinData) {
    if (!pinSkinData) return;
    // Kept even when there is no model to dress, so shownSkin() still answers.
    _shownSkin = pinSkinData;
    MeshRenderer* model = previewObject.Get();
    if (!model) return;
    model->SetSharedMaterial(pinSkinData->Material);
    if (auto* shape = model->GetComponent<MeshFilter>())
        shape->SetMesh(KnobMesh::For(pinSkinData->KnobShape));
    // A zero PreviewAngle counts as not set. The turn so far is kept, so a new skin carries on
    // from the same heading.
    bool noPreviewAngle = pinSkinData->PreviewAngle == Vector3(0.f);
    _angle = noPreviewAngle ? pinSkinData->Angle : pinSkinData->PreviewAngle;
    Pose();
}

void PreviewSkin::Update() {
    if (TurnSpeed == 0.f || !previewObject) return;
    // The remainder keeps the angle small however long the shop stays open: 350 plus a step of 18
    // gives 8.
    _turn = std::fmod(_turn + TurnSpeed * static_cast<float>(world().time().deltaTime), 360.f);
    Pose();
}

void PreviewSkin::Pose() {
    MeshRenderer* model = previewObject.Get();
    if (!model) return;
    // The turn multiplies from the left, so the skin's tilt comes first and the tilted model then
    // spins about the vertical.
    Quaternion turn = AngleAxis(_turn, Vector3(0.f, 1.f, 0.f));
    model->node().SetRotation(turn * QuaternionEuler(_angle));
}

}  // namespace tanglo
