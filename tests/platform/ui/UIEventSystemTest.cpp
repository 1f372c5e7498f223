// Touch 0 played through world frames reaches the controls: clicks on
// release over the same control, pointer-down areas at once, drags take the
// finger from a button, and the pointer-over-UI answer the board reads.
#include "platform/ui/UIEventSystem.h"

#include "UIFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/PointerDownArea.h"

namespace tanglo::uitest {
namespace {

// What board code sees of the finger in Update.
class OverUIRecorder : public Component {
public:
    // One entry for each Update that saw a touch. Frames without a finger add nothing, so the
    // length also tells how many frames the touch lasted.
    std::vector<bool> frames;

protected:
    void Update() override {
        if (Input::touchCount() > 0) frames.push_back(Input::IsPointerOverUI(0));
    }
};

// Sets up a canvas whose world reads touches from a script. Each SetTouch is played in a frame of
// its own, so a test steps at least as many frames as it queued touches. Calls made on the event
// system itself act at once.
class UIEventTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas();
        events = &world.Service<UIEventSystem>();
        world.Service<InputService>().SetSource(script);
    }
    Node* canvas = nullptr;
    UIEventSystem* events = nullptr;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
};

TEST_F(UIEventTest, TapClicksOnReleaseOverTheSameButton) {
    int clicks = 0;
    Button& b = MakeButton(*canvas, "Next", {0, 0}, {300, 120}, &clicks);
    script->SetTouch(TouchPhase::Began, {540, 960});
    world.StepFrame();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.state(), SelectionState::Pressed);
    EXPECT_EQ(clicks, 0);
    // Five pixels off the press but still inside the 300 x 120 button, so it counts as the same
    // control.
    script->SetTouch(TouchPhase::Ended, {545, 965});
    world.StepFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isPressed());
    // Idle frames after the release must not repeat the click.
    world.StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, ReleaseOffTheButtonDoesNotClickUnlessTheFingerCameBack) {
    int a = 0, b = 0;
    // A covers x 240..440 and B covers 640..840, so 340 and 350 lie on A and 740 lies on B.
    MakeButton(*canvas, "A", {-200, 0}, {200, 200}, &a);
    MakeButton(*canvas, "B", {200, 0}, {200, 200}, &b);
    script->SetTouch(TouchPhase::Began, {340, 960});
    script->SetTouch(TouchPhase::Moved, {740, 960});
    script->SetTouch(TouchPhase::Ended, {740, 960});
    world.StepFrames(3);
    EXPECT_EQ(a + b, 0);

    script->SetTouch(TouchPhase::Began, {340, 960});
    script->SetTouch(TouchPhase::Moved, {740, 960});
    // Leaving A does not end its press: the click depends on where the finger is when it lifts.
    script->SetTouch(TouchPhase::Moved, {350, 960});
    script->SetTouch(TouchPhase::Ended, {350, 960});
    world.StepFrames(4);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UIEventTest, TouchStartingOnTheBoardNeverClicksTheUI) {
    int clicks = 0;
    MakeButton(*canvas, "Retry", {0, 0}, {200, 200}, &clicks);
    // Outside the button, which spans 440..640 by 860..1060. What a touch may click is settled
    // where it goes down, so sliding onto the button later changes nothing.
    script->SetTouch(TouchPhase::Began, {100, 100});
    script->SetTouch(TouchPhase::Moved, {540, 960});
    script->SetTouch(TouchPhase::Ended, {540, 960});
    world.StepFrames(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventTest, CancelledTouchDoesNotClick) {
    int clicks = 0;
    MakeButton(*canvas, "Retry", {0, 0}, {200, 200}, &clicks);
    script->SetTouch(TouchPhase::Began, {540, 960});
    script->SetTouch(TouchPhase::Canceled, {540, 960});
    world.StepFrames(2);
    EXPECT_EQ(clicks, 0);
    // A cancel must also free the pointer, or the system would go on believing that a finger is
    // down.
    EXPECT_FALSE(events->pointerDown());
}

TEST_F(UIEventTest, PointerDownAreaActsWhenTheFingerGoesDown) {
    Node& area = MakeBox(*canvas, "TapToStart", {0, 0}, {1080, 1920});
    // A fully transparent image still catches touches, so an invisible area can cover the whole
    // screen.
    area.GetComponent<Image>()->SetColor(Color::Clear());
    std::vector<Vector2> downs;
    area.AddComponent<PointerDownArea>().onPointerDown.AddListener(
        [&](const PointerEventData& e) { downs.push_back(e.position); });
    script->SetTouch(TouchPhase::Began, {300, 400});
    world.StepFrame();
    // Stops the test here if nothing arrived, since downs[0] on an empty vector is undefined.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], Vector2(300, 400));
    script->SetTouch(TouchPhase::Ended, {300, 400});
    world.StepFrames(2);
    EXPECT_EQ(downs.size(), 1u);
    // The same through the direct API the sim uses.
    EXPECT_EQ(events->Click("TapToStart"), "");
    EXPECT_EQ(downs.size(), 2u);
}

TEST_F(UIEventTest, OverUIIsWhatTheFingerWasOverWhenTheFrameBegan) {
    // The click hides its own screen; the board must still see that touch
    // as one on the UI, not as a tap on the board.
    Node& screen = MakeRect(*canvas, "WinScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The screen node has no image, so the button is what the finger hits. Passing nullptr leaves
    // out the click counter.
    Button& next = MakeButton(screen, "NextLevel", {0, 0}, {300, 120}, nullptr);
    next.onClick.AddListener([&] { screen.SetActive(false); });
    auto& recorder = world.CreateNode("Board").AddComponent<OverUIRecorder>();
    // A tap takes two frames, down and then up. The click hides the screen in the second, yet the
    // recorder must still get true there. An answer worked out after the click would give {true,
    // false}.
    script->Tap({540, 960});
    world.StepFrames(2);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(recorder.frames, (std::vector<bool>{true, true}));

    script->Tap({540, 960});  // the button is gone now
    world.StepFrames(2);
    EXPECT_EQ(recorder.frames, (std::vector<bool>{true, true, false, false}));
}

TEST_F(UIEventTest, ClickHandlerMayDestroyItsButton) {
    int clicks = 0;
    Button& b = MakeButton(*canvas, "Once", {0, 0}, {200, 200}, &clicks);
    // Runs after the counting listener, in the middle of the click, so the event system must cope
    // with the button being destroyed while it is still handling the release.
    b.onClick.AddListener([&] { world.Destroy(&b.node()); });
    script->Tap({540, 960});
    world.StepFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.FindNode("Canvas/Once"), nullptr);
}

TEST_F(UIEventTest, PressByHandIsLeftAloneByTheTouchReader) {
    int clicks = 0;
    MakeButton(*canvas, "Hold", {0, 0}, {200, 200}, &clicks);
    events->PointerDown({540, 960});
    // Frames without touches must not be taken for a lifted finger, or a press made by direct call
    // would end here.
    world.StepFrames(2);  // no touches in these frames
    EXPECT_TRUE(events->pointerDown());
    EXPECT_NE(events->Click("Hold"), "");  // one finger at a time
    events->PointerUp({540, 960});
    // The refused Click added nothing, so this one click comes from PointerUp alone.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tanglo::uitest
