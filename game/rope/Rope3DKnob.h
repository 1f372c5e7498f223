// The draggable end piece of a rope: picks the rope up when touch 0 begins
// on it and feeds the finger's world-space movement to the rope.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class Camera;
class CircleCollider2D;
class MeshRenderer;
class Rope3D;

class Rope3DKnob : public Component {
public:
    // After RopeDragController, which must see a release before knobs clear it.
    static constexpr int Order = 100;
    int ExecutionOrder() const override { return Order; }

    int GroundLayer = 0;  // layer mask of the ground the touch is projected on
    Vector3 LastInput{0.f};
    Ref<MeshRenderer> Renderer;

    void SetRope(Rope3D* rope);
    void SetColor(tanglo::Color color);
    bool IsMovingKnob() const { return _isMovingKnob; }
    Rope3D* rope() const { return _rope.Get(); }
    // The knob being dragged right now, shared by all knobs.
    static Rope3DKnob* MovingStaticKnob() { return _movingStaticKnob.Get(); }

    // Touch 0 projected onto the ground, (0, 0) when the ray misses.
    static Vector2 ProjectTouch(Camera* cam, Vector2 screenPos, int groundMask);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Camera> _mainCam;
    Ref<CircleCollider2D> _collider;
    bool _isMovingKnob = false;
    Ref<Rope3D> _rope;
    // One per game: the knob the finger is moving in this world.
    struct MovingKnobTag {};
    static inline const WorldRef<Rope3DKnob, MovingKnobTag> _movingStaticKnob{};
};

}  // namespace tanglo
