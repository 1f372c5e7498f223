// The first levels' lesson: a hand that presses on the knob, glides along
// the board's tutorial path to the socket and lets go, over and over, with
// a one-line guide text, until the player drags a rope, wins or leaves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/level/ILevelTutorial.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

namespace tanglo {

class Text;
class TutorialHand;

class Tutorial : public Component, public ILevelTutorial {
public:
    // One cycle: press at PressDelay, glide from GlideDelay for GlideTime,
    // release at the last point, rest for RestTime, start over.
    static constexpr float PressDelay = 0.2f;
    static constexpr float GlideDelay = 0.5f;
    static constexpr float GlideTime = 2.f;
    static constexpr float RestTime = 0.5f;
    static constexpr int PathResolution = 10;
    // The middle point of a path of three or more is drawn this much higher
    // on screen, so the curve bows instead of running along the board.
    static constexpr float MiddleRaise = 20.f;

    bool Active = false;
    // The board points the hand passes, in order.
    std::vector<Ref<Node>> Path;
    // How long one glide takes. A hint's path is longer than a lesson's and
    // gets more time, so the hand moves as slowly as a finger would.
    float Glide = GlideTime;
    // Bow the middle point up; a hint's points are the way itself and must
    // not be moved.
    bool BowMiddle = true;

    // Starts the hand and the guide text; nothing when inactive or without
    // a path. `levelIndex` picks the guide text (none past the table).
    void Init(TutorialHand* hand, Text* guideText, int levelIndex);
    void StartAnimation();

    // --- ILevelTutorial ---
    bool IsActive() const override { return Active; }
    void EndTutorial() override;

    // The guide text for a level index, or null when it has none.
    static const std::string* GuideTextFor(int levelIndex);
    // The path in screen pixels, as Init built it.
    const std::vector<Vector3>& ScreenPath() const { return _paths; }
    // Between Init and EndTutorial.
    bool running() const { return _running; }

protected:
    // The hand is shared UI that outlives the level: its tweens must not
    // call back into a tutorial that is gone.
    void OnDestroy() override { EndTutorial(); }

private:
    // The path's points as the main camera shows them now, in pixels.
    void BuildScreenPath();

    std::vector<Vector3> _paths;
    Vector2 _screenSize{0.f};
    Ref<TutorialHand> _hand;
    Ref<Text> guideText;
    RoutineHandle _restart;
    RoutineHandle _press;
    bool _running = false;

    static const std::array<std::string, 2> GuideText;
};

}  // namespace tanglo
