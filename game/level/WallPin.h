// A coloured pin that ropes wrap around. It counts the ropes touching it,
// is correct while at least one touches and all have its colour, and
// shows its state with materials, a pop, a ring flash and a red blink.
#pragma once

#include <vector>

#include "game/rope/RopeColor.h"
#include "game/rope/RopeWallContact.h"
#include "platform/render/Material.h"
#include "platform/routine/Routine.h"

namespace tanglo {

class MeshRenderer;
class Rope3D;
class SpriteRenderer;

class WallPin : public RopeWallContact {
public:
    static constexpr float BlinkInterval = 0.7f;

    tanglo::RopeColor Color = tanglo::RopeColor::Red;
    Ref<MeshRenderer> Visual;
    Ref<SpriteRenderer> Circle;
    MaterialPtr Red;

    bool IsCorrectTouch() const { return _isInCorrectState; }
    tanglo::RopeColor ContactColor() const override { return Color; }
    void OnRopeTouched(Rope3D* rope) override;
    void OnRopeDetached(Rope3D* rope) override;
    void SetState();
    void CheckAnimations(bool previouslyDefault, bool previousStateCorrect);
    void PlayCorrectTouchAnim();
    void PlayCorrectDetachAnim();
    void PlayLostReasonAnimations();
    void KillLostReasonAnimations();

    int TouchingCount() const { return static_cast<int>(_touchingRopes.size()); }
    const std::vector<Ref<Rope3D>>& TouchingRopes() const { return _touchingRopes; }
    // "normal", "highlight" or "red": which material the body shows.
    const char* ShownMaterial() const;
    bool Blinking() const { return _playReasonAnim.Running(); }
    const MaterialPtr& NormalMaterial() const { return _normal; }
    const MaterialPtr& HighlightMaterial() const { return _highlighted; }

protected:
    void Awake() override;  // pin set-up

private:
    void Show(const MaterialPtr& m);

    MaterialPtr _highlighted;
    MaterialPtr _normal;
    bool _isInCorrectState = false;
    std::vector<Ref<Rope3D>> _touchingRopes;
    float _defaultVisualScale = 1;
    RoutineHandle _playReasonAnim;
};

}  // namespace tanglo
