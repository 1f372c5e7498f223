// The game screen's hint: sells a look at the stored solution's next rope
// for gems, or for a rewarded video when the gems are short, and plays it
// with the tutorial hand until the player starts a drag. A board whose
// ropes went astray first gets the hand tapping retry, free of charge.
#pragma once

#include <cstdint>

#include "game/ui/HintPlan.h"
#include "game/ui/HintSettings.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace tanglo {

class Button;
class Level;
class Tutorial;

class HintManager : public Component {
public:
    static constexpr const char* HintPlacement = "hint_mfzs";
    static constexpr const char* PathName = "HintPath";
    static constexpr const char* RetryInfo = "#HintRetry";
    // How fast the hand glides along a hint, in world units a second, and
    // the least and most one glide may take.
    static constexpr float GlideSpeed = 2.5f;
    static constexpr float MinGlide = 2.f;
    static constexpr float MaxGlide = 6.f;
    // One tap on retry: pressed for TapHold of every TapCycle seconds.
    static constexpr float TapCycle = 1.2f;
    static constexpr float TapHold = 0.35f;

    // The dotted way under the hand: one dot every TrailSpacing reference
    // units, TrailDot across.
    static constexpr float TrailSpacing = 30.f;
    static constexpr float TrailDot = 18.f;

    HintSettings Settings;
    // The retry button the hand taps on a board gone astray.
    Ref<Button> Retry;
    // Where the dotted way is drawn: over the board, under the hand.
    Ref<Node> Trail;

    // The hint button's press.
    void Request();
    // Puts away whatever shows (a new board, the screen hidden, retry).
    void End();

    // What the hand shows now: Rope while a bought hint plays, Retry while
    // it taps retry, else None.
    HintPlan::Kind Showing() const;
    // The plan last shown (its hole and path stay until the next one).
    const HintPlan& LastPlan() const { return _plan; }
    // Whether a player with this many gems pays in gems.
    bool Affordable(int gems) const { return gems >= Settings.HintCost; }

protected:
    void Awake() override;
    // The hand stops at the first drag, which the level tells the tutorial
    // alone; the dotted way goes with it here.
    void Update() override;
    void OnDestroy() override;

private:
    void Pay();
    void OnVideo(bool finished);
    // False when there is no hand or board to show it on.
    bool ShowRope(Level& level, HintPlan plan);
    void ShowRetry();
    void TapRetry();
    void EndRetry();
    void DrawTrail(const std::vector<Vector3>& screenPath);
    void ClearTrail();
    Tutorial* HintTutorial() const;

    HintPlan _plan;
    Ref<Tutorial> _tutorial;
    Ref<Node> _pathNode;
    // The level the video was asked for: a board replaced meanwhile gets
    // no hint from it.
    Ref<Level> _videoLevel;
    bool _retryShown = false;
    bool _trailShown = false;
    RoutineHandle _tap;
    RoutineHandle _release;
    uint64_t _touchListener = 0;
};

}  // namespace tanglo
