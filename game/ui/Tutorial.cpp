// Every deferred call and tween of a cycle belongs to this component or the
// hand's node, so ending the tutorial (or destroying the level) stops them
// all and no later cycle can bring the hand back.
#include "game/ui/Tutorial.h"

#include "game/ui/FontMgr.h"
#include "game/ui/TutorialHand.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace tanglo {

const std::array<std::string, 2> Tutorial::GuideText = {
    "拖拽绳子以连线洞口",
    "连线所有同色柱子才能过关",
};

const std::string* Tutorial::GuideTextFor(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(GuideText.size())) return nullptr;
    return &GuideText[static_cast<size_t>(levelIndex)];
}

void Tutorial::Init(TutorialHand* hand, Text* guide, int levelIndex) {
    if (Path.empty() || !Active) return;
    _hand = hand;
    guideText = guide;
    if (hand) {
        Tweens::Kill(hand->node());
        hand->node().SetActive(true);
    }

    BuildScreenPath();

    if (Text* label = guideText.Get()) {
        const std::string* text = GuideTextFor(levelIndex);
        if (Node* panel = label->node().parent()) panel->SetActive(text != nullptr);
        if (text) {
            label->SetText(*text);
            FontMgr::Replace(*label);
        }
    }
    _running = true;
    StartAnimation();
}

void Tutorial::BuildScreenPath() {
    _paths.clear();
    Camera* cam = Camera::main();
    Vector2 offset = _hand ? _hand->GlobalOffset : Vector2(0.f);
    for (const Ref<Node>& point : Path) {
        Vector3 world = point ? point->position() : Vector3(0.f);
        Vector3 screen = cam ? cam->WorldToScreenPoint(world) : world;
        _paths.push_back({screen.x + offset.x, screen.y + offset.y, 0.f});
    }
    if (BowMiddle && _paths.size() >= 3) _paths[1].y += MiddleRaise;
    _screenSize = {static_cast<float>(tanglo::Screen::width()),
                   static_cast<float>(tanglo::Screen::height())};
}

void Tutorial::StartAnimation() {
    TutorialHand* hand = _hand.Get();
    if (!hand || _paths.empty()) return;
    // A window resized since the last cycle moved the board on screen; and
    // the canvas must be laid out for the present size before the hand is
    // placed in pixels, or a scale applied later would move it.
    if (_screenSize != Vector2(static_cast<float>(tanglo::Screen::width()),
                               static_cast<float>(tanglo::Screen::height())))
        BuildScreenPath();
    UILayout::Rebuild(world());
    Node& handNode = hand->node();
    handNode.SetPosition(_paths[0]);
    Tweens::Kill(handNode);

    Ref<TutorialHand> ref = hand;
    int last = static_cast<int>(_paths.size()) - 1;
    Tweens::Path(handNode, _paths, Glide, PathResolution)
        .SetEase(Ease::Linear)
        .SetDelay(GlideDelay)
        .OnStart([ref] {
            if (ref) ref->ClickStart();
        })
        .OnWaypoint([ref, last](int i) {
            if (!ref) return;
            if (i == 0)
                ref->ClickStart();
            else if (i == last)
                ref->ClickEnd();
        })
        .OnComplete([self = Ref<Tutorial>(this)] {
            if (!self) return;
            Tutorial* t = self.Get();
            t->_restart = CorvelScheduler::RunDelayed(*t, RestTime, [t] { t->StartAnimation(); });
        });
    _press = CorvelScheduler::RunDelayed(*this, PressDelay, [ref] {
        if (ref) ref->ClickStart();
    });
}

void Tutorial::EndTutorial() {
    TutorialHand* hand = _hand.Get();
    if (!hand) return;
    Tweens::Kill(hand->node());
    CorvelScheduler::Stop(_restart);
    CorvelScheduler::Stop(_press);
    hand->node().SetActive(false);
    if (Text* label = guideText.Get())
        if (Node* panel = label->node().parent()) panel->SetActive(false);
    _running = false;
}

}  // namespace tanglo
