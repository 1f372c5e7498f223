// The knob's frame step: touch 0 projected onto the ground picks the rope up
// when it begins on the knob, feeds the finger's movement to the rope while
// it lasts, and hands the rope back when it ends.
#include "game/rope/Rope3DKnob.h"

#include <cfloat>

#include "game/rope/BoardHooks.h"
#include "game/rope/Rope3D.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {

void Rope3DKnob::Awake() {
    _mainCam = Camera::main();
    _collider = GetComponent<CircleCollider2D>();
}

void Rope3DKnob::SetRope(Rope3D* rope) {
    _rope = rope;
}

void Rope3DKnob::SetColor(tanglo::Color color) {
    if (MeshRenderer* r = Renderer.Get()) r->material().SetColor(color);
}

Vector2 Rope3DKnob::ProjectTouch(Camera* cam, Vector2 screenPos, int groundMask) {
    if (!cam) return Vector2(0.f);
    Ray ray = cam->ScreenPointToRay(screenPos);
    RaycastHit hit = Physics3D::Raycast(ray, FLT_MAX, groundMask);
    return hit ? XY(hit.point) : Vector2(0.f);
}

void Rope3DKnob::Update() {
    if (Input::touchCount() == 0) return;
    Touch touch = Input::GetTouch(0);
    if (Input::IsPointerOverUI(touch.fingerId)) return;
    if (!_mainCam) _mainCam = Camera::main();
    Vector2 p = ProjectTouch(_mainCam.Get(), touch.position, GroundLayer);
    Rope3D* rope = _rope.Get();

    switch (touch.phase) {
        case TouchPhase::Began: {
            if (!rope || rope->IsPinned) return;
            // Any touch on the board puts the hint away, on a knob or not.
            if (BoardHooks* hooks = FindBoardHooks(world())) hooks->BoardTouchBegan.Invoke();
            LastInput = Vector3(p.x, p.y, 0.f);
            CircleCollider2D* col = _collider.Get();
            _isMovingKnob = col && col->OverlapPoint(p);
            if (_isMovingKnob) {
                Rope3DKnob* moving = _movingStaticKnob.Get();
                if (moving && moving != this) {
                    // One knob per finger: the first to see the touch keeps it.
                    _isMovingKnob = false;
                } else {
                    _movingStaticKnob = this;
                    rope->OnTouchDown();
                }
            }
            return;
        }
        case TouchPhase::Ended:
            _isMovingKnob = false;
            _movingStaticKnob = nullptr;
            if (rope) rope->OnTouchUp();
            return;
        default:
            if (!rope || rope->IsPinned) return;
            // A still finger gives a zero delta, which lets the rope work off
            // what it still has queued.
            if (_isMovingKnob) rope->OnTouch(Vector2(p.x - LastInput.x, p.y - LastInput.y), false);
            LastInput = Vector3(p.x, p.y, 0.f);
            return;
    }
}

}  // namespace tanglo
