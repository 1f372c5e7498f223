/*
 * Builds sequences, steps the world and checks when their parts run and what values they leave
 * behind. Named makes a one-value tween that notes its start and end in the shared events map, and
 * ExpectAt compares such a note with a planned time, rounded up to a whole frame. The other tests
 * read the nodes or values directly, often halfway through a part, where a linear ease makes the
 * expected number easy to work out. Grouping, looping, nesting, killing and completing are covered
 * in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace tanglo {
namespace {

using tweentest::TweenFixture;

class SequenceTest : public TweenFixture {
protected:
    // When each named event happened, in game time.
    std::map<std::string, std::vector<double>> events;
    // The tweens hold raw pointers to these floats. Allocating them one by one keeps the addresses
    // valid when the vector grows.
    std::vector<std::unique_ptr<float>> values;

    TweenHandle Named(const std::string& name, float duration) {
        values.push_back(std::make_unique<float>(0.f));
        float* v = values.back().get();
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events[name + " start"].push_back(Now()); })
            .OnComplete([this, name] { events[name + " end"].push_back(Now()); });
    }
    // Events land on the first frame at or past their time; the first frame
    // after the sequence is made is the earliest.
    void ExpectAt(const std::string& event, double at, double origin = 0) {
        // Looking up a name that was not recorded yields an empty list, so a missing event fails
        // here, as does one that fired twice, and the index below is not reached.
        ASSERT_EQ(events[event].size(), 1u) << event;
        // Time 0 gives frame 1 and 0.25 s gives frame 15. The 1e-6 stops rounding noise from
        // pushing a time that falls on a frame to the next one.
        double frames = std::max(1.0, std::ceil(at * 60 - 1e-6));
        EXPECT_NEAR(events[event][0], origin + frames / 60, 1e-6) << event;
    }
};

struct PlacementCase {
    const char* name;
    float prepend;
    double shift;  // every time moves by this
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceTheirParts) {
    for (const PlacementCase& c :
         {PlacementCase{"plain", 0.f, 0.0}, PlacementCase{"prepended", 0.5f, 0.5}}) {
        // Both passes share the fixture, so the notes are cleared, while the clock runs on and
        // times are measured from a new origin.
        events.clear();
        const double origin = Now();
        auto seq = Tweens::Sequence();
        // Here a runs from 0 to 1, the interval lasts until 1.5 and b runs from 1.5 to 2.5. Join
        // starts c together with b, Insert puts d at 0.25 without moving the end, and the callback
        // sits at the end, 2.5.
        seq.Append(Named("a", 1.f))
            .AppendInterval(0.5f)
            .Append(Named("b", 1.f))
            .Join(Named("c", 0.5f))
            .Insert(0.25f, Named("d", 0.25f))
            .AppendCallback([this] { events["callback"].push_back(Now()); })
            .OnComplete([this] { events["seq end"].push_back(Now()); });
        // Prepending after the rest is in place must shift the parts already there, the inserted
        // one included: d moves from 0.25 to 0.75.
        if (c.prepend > 0) seq.PrependInterval(c.prepend);
        EXPECT_FLOAT_EQ(seq.Duration(), 2.5f + c.prepend) << c.name;
        Seconds(3.5);
        ExpectAt("a start", 0 + c.shift, origin);
        ExpectAt("a end", 1 + c.shift, origin);
        ExpectAt("d start", 0.25 + c.shift, origin);
        ExpectAt("d end", 0.5 + c.shift, origin);
        ExpectAt("b start", 1.5 + c.shift, origin);
        ExpectAt("b end", 2.5 + c.shift, origin);
        ExpectAt("c start", 1.5 + c.shift, origin);
        ExpectAt("c end", 2.0 + c.shift, origin);
        ExpectAt("callback", 2.5 + c.shift, origin);
        ExpectAt("seq end", 2.5 + c.shift, origin);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, PunchesWithGrowingPausesTakeTheSumOfTheirParts) {
    // Seven punches of 0.25 s, each followed by a pause of 0.05 + 0.01 i s.
    auto seq = Tweens::Sequence();
    std::vector<Node*> views;
    for (int i = 0; i < 7; ++i) {
        Node& view = world.CreateNode("view" + std::to_string(i));
        views.push_back(&view);
        float pause = 0.05f + 0.01f * i;
        // The callback shares ownership of this float, because it runs long after the loop
        // iteration that made it.
        auto wait = std::make_shared<float>(0.f);
        seq.Append(Tweens::PunchScale(view, Vector3(0.1f), 0.25f, 10, 1.f))
            .Append(Tweens::Value(0.f, 1.f, pause, [wait](float v) { *wait = v; }));
    }
    int finished = 0;
    double finishedAt = -1;
    seq.SetEase(Ease::Linear).OnComplete([&] {
        ++finished;
        finishedAt = Now();
    });
    // Seven punches take 1.75 s and the pauses 7 * 0.05 + 0.01 * (0 + 1 + ... + 6) = 0.56 s,
    // together 2.31 s.
    EXPECT_NEAR(seq.Duration(), 2.31f, 1e-5f);
    // 2.30 s is frame 138, while 2.31 s is 138.6 frames, so the end falls on frame 139.
    Seconds(2.30);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt, 2.3166, 1e-3);  // the first frame at or past 2.31 s
    for (Node* v : views) EXPECT_EQ(v->localScale(), Vector3(1.f));
}

TEST_F(SequenceTest, EachTweenStartsFromWhereThePreviousLeft) {
    Tweens::Sequence()
        .Append(Tweens::Move(node, {1, 0, 0}, 1.f).SetEase(Ease::Linear))
        .Append(Tweens::Move(node, {1, 1, 0}, 1.f).SetEase(Ease::Linear));
    // The second move is halfway here. It takes its start when its turn comes, at (1, 0, 0); a
    // start taken while building the sequence would give x = 0.5.
    Seconds(1.5);
    EXPECT_NEAR(node.position().x, 1.f, 1e-5f);
    EXPECT_NEAR(node.position().y, 0.5f, 1e-4f);
    Seconds(1.0);
    EXPECT_EQ(node.position(), Vector3(1, 1, 0));
}

TEST_F(SequenceTest, LoopsRewindAndReplayTheNestedTweens) {
    struct Case {
        LoopType type;
        double at;
        Vector3 expected;
    };
    // Two moves: (0,0,0) -> (2,0,0) -> (2,2,0), one second each; two loops.
    const Case cases[] = {
        {LoopType::Restart, 2.5, {1, 0, 0}},  // second loop, first move halfway
        {LoopType::Restart, 3.5, {2, 1, 0}},
        {LoopType::Restart, 4.5, {2, 2, 0}},  // done, at the end
        {LoopType::Yoyo, 2.5, {2, 1, 0}},     // coming back down the second move
        {LoopType::Yoyo, 3.5, {1, 0, 0}},
        {LoopType::Yoyo, 4.5, {0, 0, 0}},
    };
    // On the way back a yoyo retraces the timeline: 2.5 s is 0.5 s into the return, which matches
    // 1.5 s of the first pass, halfway through the second move.
    for (const Case& c : cases) {
        World w;
        Node& n = w.CreateNode("n");
        int steps = 0;
        Tweens::Sequence()
            .Append(Tweens::Move(n, {2, 0, 0}, 1.f).SetEase(Ease::Linear))
            .Append(Tweens::Move(n, {2, 2, 0}, 1.f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        w.StepSeconds(c.at);
        Vector3 p = n.position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << static_cast<int>(c.type) << " at " << c.at;
        // A loop ends at 2 s and at 4 s, so the checks at 2.5 and 3.5 have seen one step and those
        // at 4.5 two.
        EXPECT_EQ(steps, c.at >= 4 ? 2 : 1);
    }
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    float a = 0.f;
    auto inner =
        Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    auto seq = Tweens::Sequence().AppendInterval(1.f).Append(inner);
    Frames(1);
    EXPECT_EQ(manager().ActiveCount(), 1u);  // only the sequence runs on its own
    Frames(29);
    EXPECT_EQ(a, 0.f);  // the sequence holds it back until its place
    // 90 frames have now run, 1.5 s, which is halfway through the inner tween's place from 1 to 2
    // s.
    Frames(60);
    EXPECT_NEAR(a, 0.5f, 1e-3f);

    // A nested tween cannot be placed a second time, nor a sequence in itself.
    auto other = Tweens::Sequence();
    // A refused append leaves the target sequence unchanged, so its duration shows whether the
    // part was taken.
    other.Append(inner);
    EXPECT_EQ(other.Duration(), 0.f);
    seq.Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
    // A sequence cannot go inside one it already holds.
    auto child = Tweens::Sequence().AppendInterval(0.5f);
    seq.Append(child);
    // Accepting this would make the two sequences contain each other, and neither would have a
    // finite length.
    child.Append(seq);
    EXPECT_FLOAT_EQ(child.Duration(), 0.5f);

    seq.Kill();
    Seconds(1.0);
    // The kill leaves the value where it stood. Another second of play would have taken it to 1.
    EXPECT_NEAR(a, 0.5f, 2e-2f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromItsUpdateFreezesItsTweens) {
    // Spin and grow together; cut after 0.5 s as a burst that hands over.
    node.SetLocalScale(Vector3(0.f));
    double elapsed = 0;
    // The handle is declared before the chain because the update callback captures it by reference
    // and uses it only after the assignment.
    SequenceHandle seq;
    seq = Tweens::Sequence()
              .Append(Tweens::Rotate(node, {0, 720, 0}, 2.f, RotateMode::FastBeyond360)
                          .SetEase(Ease::Linear))
              .Join(Tweens::Scale(node, 1.f, 1.f).SetEase(Ease::Linear))
              .OnUpdate([&] {
                  elapsed += world.time().deltaTime;
                  // The small allowance lets 30 summed frame times count as 0.5 s even if rounding
                  // leaves them slightly short.
                  if (elapsed >= 0.5 - 1e-9) seq.Kill();
              });
    Seconds(2.0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(node.localScale().x, 0.5f, 1e-4f);
    // 720 degrees in 2 s is 360 a second, so the cut at 0.5 s leaves 180, while the one-second
    // scale is at 0.5.
    EXPECT_NEAR(node.eulerAngles().y, 180.f, 1e-2f);
}

TEST_F(SequenceTest, CompletingPlaysOutEveryPartAndCallback) {
    std::vector<std::string> log;
    auto seq =
        Tweens::Sequence()
            .Append(Tweens::Move(node, {1, 0, 0}, 1.f).OnComplete([&] { log.push_back("move"); }))
            .AppendCallback([&] { log.push_back("callback"); })
            .Append(Tweens::Scale(node, 3.f, 1.f).OnComplete([&] { log.push_back("scale"); }))
            .OnComplete([&] { log.push_back("sequence"); });
    // Ten frames are a sixth of a second, so the first move is still under way and the later parts
    // have not begun.
    Frames(10);
    seq.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "scale", "sequence"}));
    EXPECT_EQ(node.position(), Vector3(1, 0, 0));
    EXPECT_EQ(node.localScale(), Vector3(3.f));
}

TEST_F(SequenceTest, LinearByDefaultSoItsPartsKeepTheirTimes) {
    auto seq = Tweens::Sequence().Append(Named("a", 1.f)).Append(Named("b", 1.f));
    // A curve over the whole sequence would shift its parts: with OutQuad, the halfway point of
    // these 2 s would come at about 0.59 s instead of 1 s.
    EXPECT_EQ(seq.get()->ease(), Ease::Linear);
    Seconds(2.0);
    ExpectAt("b start", 1.0);
}

TEST_F(SequenceTest, AFinishedPartStopsWritingSoLaterTweensKeepTheValue) {
    float v = 0.f;
    int writes = 0;
    auto seq = Tweens::Sequence()
                   .Append(Tweens::To([&] { return v; },
                                      [&](float x) {
                                          v = x;
                                          ++writes;
                                      },
                                      1.f, 0.25f))
                   .AppendInterval(1.f);
    Seconds(0.5);
    // The first part ended at 0.25 s, but the sequence goes on until 1.25 s. From here on, another
    // write by it would pull v back to 1, below the 5 checked at the end.
    const int afterPart = writes;
    Tweens::Value(5.f, 6.f, 2.f, [&](float x) { v = x; });  // someone else takes the value over
    Seconds(1.0);  // past the sequence's end at 1.25 s
    EXPECT_EQ(writes, afterPart);
    EXPECT_GT(v, 5.f);
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, AnEndlessTweenPlaysOneLoopInside) {
    // An endless part has no finite length, which would leave no place for b. It counts as one
    // loop of 1 s, so b runs from 1 to 2.
    auto seq = Tweens::Sequence()
                   .Append(Named("a", 1.f).SetLoops(-1, LoopType::Yoyo))
                   .Append(Named("b", 1.f));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
    Seconds(2.0);
    ExpectAt("a end", 1.0);
    ExpectAt("b end", 2.0);
}

}  // namespace
}  // namespace tanglo
