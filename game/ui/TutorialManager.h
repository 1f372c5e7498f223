// A second hand animator that walks the hand's parent node through world
// points without pressing, for scenes that show a gesture outside a level's
// tutorial. The game's own lesson is Tutorial's; nothing starts this one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class Canvas;
class TutorialHand;

class TutorialManager : public Component {
public:
    static constexpr float PathTime = 2.5f;
    static constexpr float RestTime = 0.5f;

    Ref<tanglo::TutorialHand> TutorialHand;
    std::vector<Ref<Node>> tutorialHandPathPoints;
    Ref<Canvas> handCanvas;

    void Init();
    void StartHandAnim(std::vector<Vector3> screenPoints);
    void Disable();
};

}  // namespace tanglo
