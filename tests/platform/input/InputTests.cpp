// Scripted touches played through world frames: the phases, positions and
// deltas each Update sees, the one-frame back key and the over-UI test.
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"

namespace tanglo {
namespace {

// What the game's components would read in Update.
struct Seen {
    int count = 0;
    // Stays empty in a frame without touches, because asking for touch 0 then would throw.
    std::optional<Touch> first;
    bool back = false;
    bool overUI = false;
};

class InputRecorder : public Component {
public:
    std::vector<Seen> frames;

protected:
    // Copies the input state while the frame runs, since the next frame replaces it. The tests
    // then compare one entry per stepped frame, entry 0 being the first.
    void Update() override {
        Seen s;
        s.count = Input::touchCount();
        if (s.count > 0) s.first = Input::GetTouch(0);
        s.back = Input::GetBackKeyDown();
        // The argument here is a finger id, while GetTouch above takes a position in the list.
        // Both are 0 because the scripts that use this recorder play finger 0.
        s.overUI = Input::IsPointerOverUI(0);
        frames.push_back(s);
    }
};

class InputTest : public ::testing::Test {
protected:
    // The test keeps its own pointer to the script, so it can queue more events between frames
    // while the service plays them.
    void SetUp() override {
        recorder = &world.CreateNode("Recorder").AddComponent<InputRecorder>();
        world.Service<InputService>().SetSource(script);
    }
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    // Not owned: the component belongs to the node made in SetUp.
    InputRecorder* recorder = nullptr;
};

// Events queued for one finger are played one per frame. Began and Moved fill frames 1 and 2, and
// frame 3 has nothing left to play, so the touch is Stationary with a zero delta. The second batch
// gives Moved in frame 4, Ended in frame 5 and no touch in frame 6.
TEST_F(InputTest, PhasesPositionsAndDeltasThroughFrames) {
    script->SetTouch(TouchPhase::Began, {100, 200});
    script->SetTouch(TouchPhase::Moved, {110, 230});
    world.StepFrames(3);
    // The delta is taken from the position last seen: from {110, 230} to {100, 230} gives {-10,
    // 0}.
    script->SetTouch(TouchPhase::Moved, {100, 230});
    script->LiftAll();
    world.StepFrames(3);

    // One row per frame. Where count is 0 the other columns are fillers that the loop skips.
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    } expected[] = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {110, 230}, {10, 30}},
        {1, TouchPhase::Stationary, {110, 230}, {0, 0}},
        {1, TouchPhase::Moved, {100, 230}, {-10, 0}},
        {1, TouchPhase::Ended, {100, 230}, {0, 0}},
        {0, TouchPhase::Began, {0, 0}, {0, 0}},
    };
    // Must stop the test on a mismatch, as the loop below indexes the recorded frames by row.
    ASSERT_EQ(recorder->frames.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        const Seen& s = recorder->frames[i];
        EXPECT_EQ(s.count, expected[i].count);
        if (expected[i].count == 0) {
            EXPECT_FALSE(s.first);
            continue;
        }
        ASSERT_TRUE(s.first);
        EXPECT_EQ(s.first->fingerId, 0);
        EXPECT_EQ(s.first->phase, expected[i].phase) << TouchPhaseName(s.first->phase);
        EXPECT_EQ(s.first->position, expected[i].position);
        EXPECT_EQ(s.first->deltaPosition, expected[i].delta);
    }
}

// Down and up are both queued before any frame runs. They still take a frame each, so a component
// polling once per frame sees Began and then Ended, and the script is idle afterwards.
TEST_F(InputTest, ATapBetweenTwoFramesLosesNeitherPhase) {
    script->Tap({5, 6});
    world.StepFrames(3);
    ASSERT_EQ(recorder->frames.size(), 3u);
    EXPECT_EQ(recorder->frames[0].first->phase, TouchPhase::Began);
    EXPECT_EQ(recorder->frames[1].first->phase, TouchPhase::Ended);
    EXPECT_EQ(recorder->frames[2].count, 0);
    EXPECT_TRUE(script->Idle());
}

// Finger 3 goes down first, yet finger 0 is listed first, so a list position is not a finger id.
// Queues run side by side: both Began events are used up in the first frame, which is why finger 3
// is already Stationary in the second.
TEST_F(InputTest, FingersAreListedByIdAndLiveTheirOwnLives) {
    script->SetTouch(TouchPhase::Began, {1, 1}, 3);
    script->SetTouch(TouchPhase::Began, {2, 2}, 0);
    world.StepFrame();
    script->SetTouch(TouchPhase::Canceled, {2, 2}, 0);
    world.StepFrame();
    auto& svc = world.Service<InputService>();
    // A canceled touch is still listed in the frame that reports it and drops out in the next,
    // which moves finger 3 from position 1 to position 0.
    ASSERT_EQ(svc.touchCount(), 2);
    EXPECT_EQ(svc.GetTouch(0).fingerId, 0);
    EXPECT_EQ(svc.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(svc.GetTouch(1).fingerId, 3);
    EXPECT_EQ(svc.GetTouch(1).phase, TouchPhase::Stationary);
    world.StepFrame();
    ASSERT_EQ(svc.touchCount(), 1);
    EXPECT_EQ(svc.GetTouch(0).fingerId, 3);
    EXPECT_THROW(svc.GetTouch(1), std::out_of_range);
    EXPECT_THROW(svc.GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, BackKeyIsDownForOneFrameOnly) {
    script->PressBack();
    world.StepFrames(2);
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].back);
    EXPECT_FALSE(recorder->frames[1].back);
}

TEST_F(InputTest, PointerOverUIFromTheScriptOrTheUIQuery) {
    std::vector<std::pair<int, Vector2>> asked;
    // The query holds a reference to the local list, so it must not be asked after this test body
    // ends.
    Input::SetPointerOverUIQuery([&](int finger, Vector2 pos) {
        asked.emplace_back(finger, pos);
        return pos.y > 1000;
    });
    script->SetTouch(TouchPhase::Began, {10, 1500});  // query says over
    script->SetTouch(TouchPhase::Moved, {10, 500});   // query says not
    world.StepFrames(2);
    // The finger rests at y 500, where the query answers no, so the true recorded for this frame
    // can come from the script alone.
    script->SetOverUI(0, true);  // the script overrides the query's no
    world.StepFrame();
    script->SetOverUI(0, false);
    script->LiftAll();
    world.StepFrames(2);  // Ended at y 500, then no touch

    ASSERT_EQ(recorder->frames.size(), 5u);
    std::vector<bool> over;
    for (auto& f : recorder->frames) over.push_back(f.overUI);
    EXPECT_EQ(over, (std::vector<bool>{true, false, true, false, false}));
    ASSERT_FALSE(asked.empty());
    // The query is given the position of the frame being played: the first call sees y 1500,
    // although the move to 500 was already queued.
    EXPECT_EQ(asked.front(), (std::pair<int, Vector2>{0, {10, 1500}}));
    EXPECT_FALSE(world.Service<InputService>().IsPointerOverUI(7))
        << "a finger not down is over nothing";
}

// Without a current world the count and the yes/no questions answer 0 or false, while GetTouch
// throws as it does for any bad position.
TEST(InputNoWorldTest, NothingIsTouchedWithoutWorldOrSource) {
    World* saved = World::Current();
    World::SetCurrent(nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    // Puts back the world that was current, so later tests are not affected. Failed EXPECT checks
    // do not leave the function, so this line is still reached after one.
    World::SetCurrent(saved);

    World world;
    world.StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Parsing is case-sensitive, and an unknown name gives an empty result instead of an exception.
TEST(TouchPhaseTest, NamesRoundTrip) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                   TouchPhase::Canceled})
        EXPECT_EQ(ParseTouchPhase(TouchPhaseName(p)), p);
    EXPECT_EQ(ParseTouchPhase("began"), std::nullopt);
}

}  // namespace
}  // namespace tanglo
