// The canvas is a screen overlay, which draws without a camera, so giving it
// the main camera is only the check that one exists.
#include "game/ui/TutorialManager.h"

#include "game/ui/TutorialHand.h"
#include "platform/render/Camera.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tanglo {

namespace {

// Null both for an unset hand and for a hand without a parent, so callers need one test.
Node* HandParent(const Ref<TutorialHand>& hand) {
    return hand ? hand->node().parent() : nullptr;
}

}  // namespace

void TutorialManager::Init() {
    if (!Camera::main()) return;
    std::vector<Vector3> points;
    points.reserve(tutorialHandPathPoints.size());
    // Unset points are skipped, so the path may be shorter than the list.
    for (const Ref<Node>& p : tutorialHandPathPoints)
        if (p) points.push_back(p->position());
    if (!points.empty()) StartHandAnim(std::move(points));
}

void TutorialManager::StartHandAnim(std::vector<Vector3> screenPoints) {
    Node* parent = HandParent(TutorialHand);
    if (!parent || screenPoints.empty()) return;
    // Back to the first point, since the previous cycle left the parent at the last one.
    parent->SetPosition(screenPoints[0]);
    Tweens::Path(*parent, screenPoints, PathTime, 10)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<TutorialManager>(this), screenPoints] {
            if (!self) return;
            TutorialManager* m = self.Get();
            // The pause belongs to this component, so Disable can cancel it through Stop.
            CorvelScheduler::RunDelayed(*m, RestTime,
                                        [m, screenPoints] { m->StartHandAnim(screenPoints); });
        });
}

void TutorialManager::Disable() {
    // The walk runs on the parent's node and the pause on this component, so each needs its own
    // stop; a pause left running would start the walk again.
    if (Node* parent = HandParent(TutorialHand)) Tweens::Kill(*parent);
    CorvelScheduler::Stop(*this);
    if (handCanvas) handCanvas->node().SetActive(false);
}

}  // namespace tanglo
