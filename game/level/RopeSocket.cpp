// The pin waits a frame so the rope's snapped end is drawn in the socket
// before the wall pins get their say; a refused pin leaves the rope free
// where the drag put it.
#include "game/level/RopeSocket.h"

#include <string>

#include "game/level/Level.h"
#include "game/level/SnapVisual.h"
#include "game/level/ThemeManager.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/Rope3D.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/CorvelScheduler.h"

namespace tanglo {

void RopeSocket::Init() {
    // The colour comes first because SnapVisual's Init reads Color to tint the rings. In the other
    // order the rings would start from whatever Color held before the theme was read.
    SetMaterialColor();
    if (SnapVisual) SnapVisual->Init(*this);
    node().SetName(std::string(RopeColorName(SocketColor)) + " : Rope Socket");
}

void RopeSocket::SetMaterialColor() {
    if (!_themeManager) _themeManager = world().FindObjectOfType<ThemeManager>();
    if (!_themeManager) {
        Debug::LogError("EDIT LEVEL PREFABS AT GAME SCENE!");
        return;
    }
    // GetMaterialData throws std::out_of_range when the theme has no entry for SocketColor, so a
    // socket's colour must have its materials authored.
    MaterialData data = _themeManager->GetMaterialData(SocketColor);
    if (Visual)
        if (auto* r = Visual->GetComponent<MeshRenderer>()) r->SetSharedMaterial(data.BodyMaterial);
    if (data.BodyMaterial) Color = data.BodyMaterial->color();
}

bool RopeSocket::IsSnapped() const {
    return SnapVisual && SnapVisual->IsSnapped();
}

void RopeSocket::SetSnap(bool snapped, Rope3D* pulledRope) {
    // SnapVisual reports false when the state doesn't change, so calling this every frame of a
    // drag runs the level's pin check only on entering or leaving.
    if (!SnapVisual || !SnapVisual->SetSnap(snapped)) return;
    bool ok = true;
    if (Level* level = CurrentLevel(world()); level && pulledRope)
        ok = level->CheckForSnappingRopePinConnections(*pulledRope, snapped);
    // Without a level or a pulled rope nothing can object, and the rings take the socket's own
    // colour.
    SnapVisual->SetColor(ok ? Color : RefuseRed);
}

void RopeSocket::PinRope(Rope3D* rope) {
    // The rope is held by Ref across the frame, so one destroyed in the meantime reads as null
    // below and nothing is pinned.
    Ref<Rope3D> pinned = rope;
    CorvelScheduler::RunNextFrame(*this, [this, pinned] {
        Level* level = CurrentLevel(world());
        if (!pinned || !level) return;
        if (!level->GetAllUntouchedPins(pinned->RopeColor()).empty()) return;
        if (!PinPoint) {
            Debug::LogError(node().name() + ": no pin point to pin the rope at");
            return;
        }
        // The socket is marked occupied before the hook runs, so a listener that leads to
        // CheckState finds it taken and leaves the rings alone.
        PinnedRope = pinned;
        pinned->Pin(*PinPoint);
        if (BoardHooks* hooks = FindBoardHooks(world())) hooks->RopePinned.Invoke();
        SetSnap(false, pinned.Get());
    });
}

Rope3D* RopeSocket::UnpinRope() {
    // Clears only the socket's own record and hands the rope back, null if there was none;
    // detaching the rope itself is left to the caller.
    Rope3D* rope = PinnedRope.Get();
    PinnedRope = nullptr;
    return rope;
}

void RopeSocket::SetDefaultSnapColor() {
    if (SnapVisual) SnapVisual->SetColor(Color);
}

void RopeSocket::CheckState(int untouchedPinCount) {
    if (PinnedRope) return;
    // IsSnapped is true only with a SnapVisual present, which is why the next line needs no null
    // test.
    if (!IsSnapped()) return;
    SnapVisual->SetColor(untouchedPinCount != 0 ? RefuseRed : Color);
}

BoxCollider* RopeSocket::SnapArea() const {
    if (auto* box = GetComponent<BoxCollider>()) return box;
    return node().GetComponentInChildren<BoxCollider>();
}

}  // namespace tanglo
