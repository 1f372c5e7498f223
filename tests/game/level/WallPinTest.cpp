/*
 * Drives a wall pin through rope touches and detaches and checks what the player would see: the
 * material, the warning hatch, the body's scale and the ring. A table covers single contact
 * changes, each from a prepared starting state; the other tests cover set-up, the timing of the
 * detach and the warning blink. The tests move time with world.StepSeconds, so a check right after
 * a call sees what the call did itself, and a check after a step sees what the tweens or the blink
 * routine made of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;

namespace {

class WallPinTest : public LevelFixture {
protected:
    Node& board = world.CreateNode("Board");
    // A and B share the pin's colour (Red), G and H do not.
    Rope3D& A = AddLooseRope(board, RopeColor::Red);
    Rope3D& B = AddLooseRope(board, RopeColor::Red);
    Rope3D& G = AddLooseRope(board, RopeColor::Green);
    Rope3D& H = AddLooseRope(board, RopeColor::Blue);

    // Any letter other than A, B and G yields H, so a further rope needs its own case before a
    // table row can name it.
    Rope3D* RopeNamed(char n) {
        switch (n) {
            case 'A':
                return &A;
            case 'B':
                return &B;
            case 'G':
                return &G;
            default:
                return &H;
        }
    }
    // "+A" touches with rope A, "-A" detaches it.
    void Apply(WallPin& pin, const std::string& op) {
        // Only '+' is tested, so any other first character detaches.
        if (op[0] == '+')
            pin.OnRopeTouched(RopeNamed(op[1]));
        else
            pin.OnRopeDetached(RopeNamed(op[1]));
    }
};

// What the operation under test sets going: Touch restarts the ring and enlarges the body, Detach
// scales the body back, None does neither.
enum class Anim { None, Touch, Detach };

struct PinCase {
    const char* name;
    std::vector<std::string> before;  // brings the pin into its starting state
    std::string op;
    bool correctBefore, correctAfter;
    // Compared by text with ShownMaterial; it also decides whether the hatch is expected.
    const char* material;
    Anim anim;
};

TEST_F(WallPinTest, StateTable) {
    const std::vector<PinCase> cases = {
        {"untouched, own colour arrives", {}, "+A", false, true, "highlight", Anim::Touch},
        {"untouched, other colour arrives", {}, "+G", false, false, "red", Anim::None},
        {"correct, second own rope arrives", {"+A"}, "+B", true, true, "normal", Anim::None},
        {"correct, one of two own ropes leaves",
         {"+A", "+B"},
         "-B",
         true,
         true,
         "normal",
         Anim::None},
        {"correct, the same rope reported again", {"+A"}, "+A", true, true, "normal", Anim::None},
        {"correct, last rope leaves", {"+A"}, "-A", true, false, "normal", Anim::Detach},
        {"correct, other colour arrives", {"+A"}, "+G", true, false, "normal", Anim::Detach},
        {"wrong, other colour leaves an own rope",
         {"+A", "+G"},
         "-G",
         false,
         true,
         "highlight",
         Anim::Touch},
        {"wrong, last rope leaves", {"+G"}, "-G", false, false, "normal", Anim::None},
        {"wrong, a second other colour arrives", {"+G"}, "+H", false, false, "red", Anim::None},
        {"untouched, absent rope leaves", {}, "-A", false, false, "normal", Anim::None},
    };
    // The rows share the fixture's four ropes but each gets a pin of its own, so contacts from one
    // row cannot reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WallPin& pin = AddWallPin(board, RopeColor::Red);
        Node& body = pin.Visual->node();
        Node& ring = pin.Circle->node();
        for (auto& op : c.before) Apply(pin, op);
        // Without this wait a tween left over from the preparation would still run on the body and
        // be taken for a Detach below.
        world.StepSeconds(1);  // let earlier animations finish
        ASSERT_FALSE(Tweens::IsTweening(body));
        EXPECT_EQ(pin.IsCorrectTouch(), c.correctBefore);

        Apply(pin, c.op);
        EXPECT_EQ(pin.IsCorrectTouch(), c.correctAfter);
        EXPECT_STREQ(pin.ShownMaterial(), c.material);
        // The warning hatch goes with the red and only with it.
        EXPECT_EQ(pin.Visual->overlay.hatch, std::string(c.material) == "red");
        // A touch is known by an active ring at scale zero before time has moved. A ring from an
        // earlier touch has already grown to 1 in the wait above, so it does not count. The ring
        // is looked at first because a touch changes the body's scale too, and a tween on the body
        // alone could not tell the two apart.
        bool ringReset = ring.activeSelf() && ring.localScale() == Vector3(0.f);
        Anim seen = ringReset ? Anim::Touch : Tweens::IsTweening(body) ? Anim::Detach : Anim::None;
        EXPECT_EQ(seen, c.anim);

        world.StepSeconds(1);
        if (c.anim == Anim::Touch) {
            // The body rests at 0.5 and a touch enlarges it by 1.2, to 0.6. The ring ends at full
            // size but faded out.
            EXPECT_FLOAT_EQ(body.localScale().x, 0.5f * 1.2f);
            EXPECT_EQ(ring.localScale(), Vector3(1.f));
            EXPECT_FLOAT_EQ(pin.Circle->color.a, 0.f);
            EXPECT_EQ(pin.Circle->color.r, pin.NormalMaterial()->color().r);
        }
        if (c.anim == Anim::Detach) {
            EXPECT_FLOAT_EQ(body.localScale().x, 0.5f);
        }
        world.Destroy(&pin.node());
    }
}

TEST_F(WallPinTest, SetUpTakesTheThemeAndHidesTheRing) {
    WallPin& pin = AddWallPin(board, RopeColor::Blue);
    // The theme entry follows the pin's colour; Blue is entry 2.
    EXPECT_EQ(pin.NormalMaterial(), theme->Materials[2].BodyMaterial);
    EXPECT_EQ(pin.HighlightMaterial(), theme->Materials[2].PinHighlight);
    EXPECT_STREQ(pin.ShownMaterial(), "normal");
    EXPECT_FALSE(pin.Circle->node().activeSelf());
    EXPECT_FALSE(pin.IsCorrectTouch());
}

TEST_F(WallPinTest, DetachScalesBackWithinAFifthOfASecond) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.OnRopeTouched(&A);
    // Lets the touch finish at 0.6, so the detach has the whole way back to go.
    world.StepSeconds(1);
    pin.OnRopeDetached(&A);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(pin.Visual->node().localScale().x, 0.5f);
    EXPECT_FALSE(Tweens::IsTweening(pin.Visual->node()));
}

TEST_F(WallPinTest, BlinkAlternatesEverySevenTenths) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.PlayLostReasonAnimations();
    EXPECT_STREQ(pin.ShownMaterial(), "red");  // at once, inside the call
    EXPECT_TRUE(pin.Blinking());
    // The checks sit 0.05 s to either side of each change, 0.65 and 0.75 around 0.7, then 1.35 and
    // 1.45 around 1.4, so rounding in the time steps cannot tip them.
    world.StepSeconds(0.65);
    EXPECT_STREQ(pin.ShownMaterial(), "red");
    EXPECT_TRUE(pin.Visual->overlay.hatch);
    world.StepSeconds(0.1);  // 0.75
    EXPECT_STREQ(pin.ShownMaterial(), "normal");
    EXPECT_FALSE(pin.Visual->overlay.hatch);
    world.StepSeconds(0.6);  // 1.35
    EXPECT_STREQ(pin.ShownMaterial(), "normal");
    world.StepSeconds(0.1);  // 1.45
    EXPECT_STREQ(pin.ShownMaterial(), "red");
    EXPECT_TRUE(pin.Visual->overlay.hatch);
}

TEST_F(WallPinTest, RestartShowsRedAtOnceFromNormal) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.PlayLostReasonAnimations();
    world.StepSeconds(0.75);
    ASSERT_STREQ(pin.ShownMaterial(), "normal");
    pin.PlayLostReasonAnimations();
    EXPECT_STREQ(pin.ShownMaterial(), "red");
    // The restart begins a full red phase of its own, and 0.65 s is still short of its 0.7 s.
    world.StepSeconds(0.65);
    EXPECT_STREQ(pin.ShownMaterial(), "red");
}

TEST_F(WallPinTest, KillShowsNormalWhateverTouchesThePin) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.OnRopeTouched(&G);
    ASSERT_STREQ(pin.ShownMaterial(), "red");
    pin.PlayLostReasonAnimations();
    world.StepSeconds(0.75);
    // The green rope still touches, yet normal is shown: killing the blink does not go back to the
    // colour of the contact state.
    pin.KillLostReasonAnimations();
    EXPECT_FALSE(pin.Blinking());
    EXPECT_STREQ(pin.ShownMaterial(), "normal");
    EXPECT_FALSE(pin.Visual->overlay.hatch);
    world.StepSeconds(1.5);
    EXPECT_STREQ(pin.ShownMaterial(), "normal");
    // The next contact change shows the state again.
    pin.OnRopeTouched(&H);
    EXPECT_STREQ(pin.ShownMaterial(), "red");
}

TEST_F(WallPinTest, BecomingCorrectStopsTheBlink) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.PlayLostReasonAnimations();
    pin.OnRopeTouched(&A);
    EXPECT_FALSE(pin.Blinking());
    // A blink still running would be in its second red phase at 1.5 s and would have replaced the
    // highlight.
    world.StepSeconds(1.5);
    EXPECT_STREQ(pin.ShownMaterial(), "highlight");
}

TEST_F(WallPinTest, BlinkEndsWithThePin) {
    WallPin& pin = AddWallPin(board, RopeColor::Red);
    pin.PlayLostReasonAnimations();
    auto& runner = world.Service<RoutineRunner>();
    // Confirms that the blink is the one routine running, so the zero below can only mean that it
    // ended.
    ASSERT_EQ(runner.RunningCount(), 1u);
    world.Destroy(&pin.node());
    EXPECT_EQ(runner.RunningCount(), 0u);
    // Nothing is expected here beyond getting through: no step may still reach the destroyed pin.
    world.StepSeconds(1.5);
}

}  // namespace
