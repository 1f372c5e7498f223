// Opacity and input switches for a whole UI subtree (fading a screen, freezing
// it while it animates). Nested groups multiply their alphas, and any one that
// is off for input turns it off below. Alpha never affects touches.
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetAlpha(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

    // The product of the alphas of the enabled groups on the node and above.
    static float EffectiveAlpha(const Node& node);
    // False when an enabled group on the node or above is not interactable.
    static bool EffectiveInteractable(const Node& node);
    // False when an enabled group on the node or above lets touches through.
    static bool EffectiveBlocksRaycasts(const Node& node);

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace tanglo
