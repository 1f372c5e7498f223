// The body shows one of three materials; the blink and the pop only ever
// override what SetState chose, so the next touch or detach puts the
// material that matches the pin's state back.
#include "game/level/WallPin.h"

#include <algorithm>

#include "game/level/ThemeManager.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/Rope3D.h"
#include "platform/core/Debug.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/tween/Tweens.h"

namespace tanglo {

void WallPin::Awake() {
    BoardHooks* hooks = FindBoardHooks(world());
    if (ThemeManager* theme = hooks ? hooks->theme() : nullptr) {
        // Both materials are taken once here, so a later change to the theme's list doesn't reach
        // this pin. A colour without an entry throws std::out_of_range.
        MaterialData data = theme->GetMaterialData(Color);
        _normal = data.BodyMaterial;
        _highlighted = data.PinHighlight;
    } else {
        Debug::LogError("WallPin " + name() + ": no theme to take its materials from");
    }
    Show(_normal);
    if (Circle) Circle->node().SetActive(false);
    // The resting size is read before any pop has run, and pops scale from it rather than from the
    // current size, so repeated touches don't make the pin grow. Only x is kept, so the body is
    // expected to be scaled evenly.
    if (Visual) _defaultVisualScale = Visual->node().localScale().x;
}

// The red material always comes with the warning hatch, so a pin of any
// colour touched wrongly, and the blink, read without seeing red.
void WallPin::Show(const MaterialPtr& m) {
    if (!Visual) return;
    Visual->SetSharedMaterial(m);
    // The test for null matters when no Red is assigned: a null material would otherwise equal it
    // and turn the hatch on.
    Visual->overlay.hatch = m && m == Red;
}

// Compares by pointer in a fixed order, so if one material fills two roles the earlier name is
// returned.
const char* WallPin::ShownMaterial() const {
    const MaterialPtr shown = Visual ? Visual->sharedMaterial() : nullptr;
    if (!shown) return "none";
    if (shown == _normal) return "normal";
    if (shown == _highlighted) return "highlight";
    if (shown == Red) return "red";
    return "other";
}

void WallPin::OnRopeTouched(Rope3D* rope) {
    // Both flags must be read before the list and the state change, since CheckAnimations works
    // from the difference between before and after.
    bool previousStateCorrect = _isInCorrectState;
    bool previouslyDefault = _touchingRopes.empty();
    // A rope is listed once however often it reports a touch, so a single detach is enough to
    // remove it. A null rope adds nothing but still refreshes the state.
    if (rope && std::find(_touchingRopes.begin(), _touchingRopes.end(), Ref<Rope3D>(rope)) ==
                    _touchingRopes.end())
        _touchingRopes.emplace_back(rope);
    SetState();
    CheckAnimations(previouslyDefault, previousStateCorrect);
}

void WallPin::OnRopeDetached(Rope3D* rope) {
    bool previousStateCorrect = _isInCorrectState;
    bool previouslyDefault = _touchingRopes.empty();
    auto it = std::find(_touchingRopes.begin(), _touchingRopes.end(), Ref<Rope3D>(rope));
    if (it != _touchingRopes.end()) _touchingRopes.erase(it);
    SetState();
    CheckAnimations(previouslyDefault, previousStateCorrect);
}

void WallPin::SetState() {
    // Handled apart because all_of is true for an empty list, which would make an untouched pin
    // count as correct.
    if (_touchingRopes.empty()) {
        Show(_normal);
        _isInCorrectState = false;
        return;
    }
    // A rope destroyed with its board no longer counts as the right colour.
    bool allMatch = std::all_of(_touchingRopes.begin(), _touchingRopes.end(),
                                [&](const Ref<Rope3D>& r) { return r && r->RopeColor() == Color; });
    if (allMatch) {
        Show(_normal);
        _isInCorrectState = true;
    } else {
        Show(Red);
        _isInCorrectState = false;
    }
}

void WallPin::CheckAnimations(bool previouslyDefault, bool previousStateCorrect) {
    // Only the step into the correct state plays the pop; another rope of the right colour joining
    // a correct pin plays nothing.
    if (_isInCorrectState && (!previousStateCorrect || previouslyDefault)) {
        // The blink has to stop before the pop starts, because stopping it shows the normal
        // material and would wipe out the highlight set by PlayCorrectTouchAnim.
        KillLostReasonAnimations();
        PlayCorrectTouchAnim();
    } else if (previousStateCorrect && !_isInCorrectState) {
        PlayCorrectDetachAnim();
    }
}

void WallPin::PlayCorrectTouchAnim() {
    if (Circle) {
        // Only the fade aims at the renderer; the ring's scale tween runs out on its own.
        Tweens::Kill(*Circle);
        // The fade below ends at alpha 0, so the colour is taken afresh from the body material for
        // each flash.
        Circle->color = _normal ? _normal->color() : Circle->color;
        Node& ring = Circle->node();
        ring.SetActive(true);
        ring.SetLocalScale(Vector3(0.f));
        SpriteRenderer* circle = Circle.Get();
        Tweens::Fade(
            *circle, [circle] { return circle->color; },
            [circle](tanglo::Color c) { circle->color = c; }, 0.f, 0.5f);
        Tweens::Scale(ring, Vector3(1.f), 0.5f);
    }
    if (Visual) {
        Node& body = Visual->node();
        Tweens::Kill(body);
        // A body resting at scale 0.5 pops to 0.6 and stays there until PlayCorrectDetachAnim
        // brings it back.
        Tweens::Scale(body, _defaultVisualScale * 1.2f, 0.25f).SetEase(Ease::OutBack);
    }
    Show(_highlighted);
    // Fires each time the pin becomes correct, not once per level, so listeners must cope with
    // repeats for the same pin.
    if (BoardHooks* hooks = FindBoardHooks(world())) hooks->WallPinSatisfied.Invoke();
}

void WallPin::PlayCorrectDetachAnim() {
    if (Visual) {
        Node& body = Visual->node();
        // Stops a pop still growing, so the return to the resting scale isn't pulled the other
        // way.
        Tweens::Kill(body);
        Tweens::Scale(body, _defaultVisualScale, 0.15f).SetEase(Ease::OutCirc);
    }
    Show(_normal);
}

void WallPin::PlayLostReasonAnimations() {
    // A second call restarts the blink; leaving the old routine running would have two of them
    // switching the material, with only the newer one's handle kept.
    if (_playReasonAnim.Running()) CorvelScheduler::Stop(_playReasonAnim);
    // The flag is shared with the routine because it must outlive this call. It starts false, so
    // the body shows Red at once, normal after 0.7 seconds and Red again after 1.4.
    auto showNormal = std::make_shared<bool>(false);
    _playReasonAnim = CorvelScheduler::RunRepeated(
        *this, 0.f, BlinkInterval,
        [this, showNormal] {
            Show(*showNormal ? _normal : Red);
            *showNormal = !*showNormal;
        },
        -1);
}

void WallPin::KillLostReasonAnimations() {
    if (_playReasonAnim.Running()) CorvelScheduler::Stop(_playReasonAnim);
    // Runs even when no blink was active, so a caller wanting another material must show it
    // afterwards.
    Show(_normal);
}

}  // namespace tanglo
