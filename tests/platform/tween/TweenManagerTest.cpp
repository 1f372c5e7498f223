#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace tanglo {
namespace {

using tweentest::TweenFixture;

// A component whose value is tweened through a getter and a setter, as a UI
// widget's alpha or anchored position would be; it counts what reaches it.
struct Dial : Component {
    float value = 0.f;
    int writes = 0;
    void Set(float v) {
        value = v;
        ++writes;
    }
};

class TweenManagerTest : public TweenFixture {
protected:
    TweenHandle Turn(Dial& d, float end, float duration) {
        return Tweens::To(
                   d, [&d] { return d.value; }, [&d](float v) { d.Set(v); }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenManagerTest, KillByTargetWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float moveX;  // where the killed node's move stands afterwards
        int completes;
    };
    for (Case c : {Case{false, 0.25f, 0}, Case{true, 1.f, 1}}) {
        World w;
        Node& a = w.CreateNode("a");
        Node& b = w.CreateNode("b");
        int completes = 0;
        Tweens::Move(a, {1, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        Tweens::Scale(a, 2.f, 1.f).SetEase(Ease::Linear);
        Tweens::Move(b, {1, 0, 0}, 1.f).SetEase(Ease::Linear);
        w.StepFrames(15);
        EXPECT_EQ(Tweens::Kill(a, c.complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(a));
        EXPECT_TRUE(Tweens::IsTweening(b));
        w.StepFrames(30);
        EXPECT_NEAR(a.position().x, c.moveX, 1e-4f) << c.complete;
        EXPECT_EQ(completes, c.completes) << c.complete;
        EXPECT_NEAR(b.position().x, 0.75f, 1e-4f);  // the other node goes on
        EXPECT_EQ(Tweens::Kill(a), 0);              // nothing left to kill
    }
}

TEST_F(TweenManagerTest, KillByTargetReachesIntoSequences) {
    Node& other = world.CreateNode("other");
    auto seq = Tweens::Sequence()
                   .Append(Tweens::Move(node, {1, 0, 0}, 1.f).SetEase(Ease::Linear))
                   .Join(Tweens::Move(other, {1, 0, 0}, 1.f).SetEase(Ease::Linear));
    EXPECT_TRUE(Tweens::IsTweening(node));
    Frames(15);
    EXPECT_EQ(Tweens::Kill(node), 1);
    Frames(45);
    EXPECT_NEAR(node.position().x, 0.25f, 1e-4f);
    EXPECT_EQ(other.position().x, 1.f);
    EXPECT_FALSE(seq.IsActive());  // it ran to its end all the same
}

TEST_F(TweenManagerTest, ValueTweensAreKilledThroughTheirTarget) {
    auto& dial = node.AddComponent<Dial>();
    Turn(dial, 1.f, 1.f);
    Frames(30);
    EXPECT_EQ(Tweens::Kill(dial), 1);
    int writes = dial.writes;
    Frames(30);
    EXPECT_EQ(dial.writes, writes);
    EXPECT_NEAR(dial.value, 0.5f, 1e-4f);
}

TEST_F(TweenManagerTest, DestroyedTargetsEndSilently) {
    struct Case {
        const char* name;
        bool destroyNode;  // else only the component
    };
    for (Case c : {Case{"node", true}, Case{"component", false}}) {
        World w;
        Node& n = w.CreateNode("n");
        auto& dial = n.AddComponent<Dial>();
        std::vector<std::string> calls;
        // Counted out here: the dial's memory is gone once the frame ends.
        int writes = 0;
        auto h = Tweens::To(
                     dial, [&dial] { return dial.value; },
                     [&dial, &writes](float v) {
                         ++writes;
                         dial.Set(v);
                     },
                     1.f, 1.f)
                     .OnUpdate([&] { calls.push_back("update"); })
                     .OnComplete([&] { calls.push_back("complete"); });
        auto move = Tweens::Move(n, {5, 0, 0}, 1.f);
        w.StepFrames(10);
        const int writesBefore = writes;
        calls.clear();
        if (c.destroyNode)
            w.Destroy(&n);
        else
            w.Destroy(&dial);
        EXPECT_FALSE(h.IsActive()) << c.name;  // at once, not at the next frame
        w.StepFrames(120);
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_EQ(h.IsComplete(), false) << c.name;
        // The node's own tween is untouched when only the component goes.
        EXPECT_EQ(move.IsComplete(), !c.destroyNode) << c.name;
        EXPECT_EQ(writes, writesBefore) << c.name;
        EXPECT_EQ(w.Service<TweenManager>().ActiveCount(), 0u) << c.name;
    }
}

TEST_F(TweenManagerTest, ADestroyedTargetInsideASequenceIsSkippedAndTheRestPlays) {
    Node& doomed = world.CreateNode("doomed");
    Node& kept = world.CreateNode("kept");
    int callbacks = 0;
    Tweens::Sequence()
        .Append(Tweens::Move(doomed, {1, 0, 0}, 1.f).OnComplete([&] { ++callbacks; }))
        .Join(Tweens::Move(kept, {1, 0, 0}, 1.f))
        .AppendCallback([&] { ++callbacks; });
    Frames(15);
    world.Destroy(&doomed);
    Frames(60);
    EXPECT_EQ(kept.position().x, 1.f);
    EXPECT_EQ(callbacks, 1);  // only the sequence's own callback
}

TEST_F(TweenManagerTest, KillAllAndCompletingCallbacksThatStartNewTweens) {
    auto& dial = node.AddComponent<Dial>();
    TweenHandle followUp;
    Turn(dial, 1.f, 1.f).OnComplete([&] { followUp = Turn(dial, 0.f, 1.f); });
    Frames(5);
    EXPECT_EQ(manager().Kill(dial, true), 1);
    EXPECT_TRUE(followUp.IsActive());  // made by the completion, not killed with it
    EXPECT_EQ(manager().KillAll(), 1);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

}  // namespace
TEST_F(TweenManagerTest, OnlyTweensInTheirStartDelayCountAsWaiting) {
    Node& other = world.CreateNode("other");
    Tweens::Move(node, {1, 0, 0}, 1.f).SetDelay(0.5f);
    auto paused = Tweens::Move(other, {1, 0, 0}, 1.f).SetDelay(0.5f);
    paused.Pause();
    Tweens::Scale(other, 2.f, 1.f);  // running at once
    EXPECT_EQ(manager().WaitingCount(), 1u);
    Frames(20);
    EXPECT_EQ(manager().WaitingCount(), 1u);
    Frames(20);  // past the delay: running, no longer waiting
    EXPECT_EQ(manager().WaitingCount(), 0u);
    EXPECT_GT(node.position().x, 0.f);
}

}  // namespace tanglo
