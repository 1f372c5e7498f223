/*
 * Runs tweens on nodes and checks where the nodes are after a known number of frames, at 60 frames
 * to the second. The fixture supplies a world, a node and helpers to step time, while tests that
 * loop over cases build a fresh World per case so that nothing carries over. Wherever a value is
 * checked partway, the ease is set to Linear, which makes the expected number a plain proportion
 * of the elapsed time. The swing and path mathematics are also tested directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/ShakeTween.h"

namespace tanglo {
namespace {

using tweentest::TweenFixture;

class NodeTweensTest : public TweenFixture {};

// Signed turn from one angle to the next, in (-180, 180].
float Turn(float from, float to) {
    // fmod keeps the sign of its first operand, so d lies strictly between -360 and 360 and one
    // correction is enough. From 350 to 10, d is -340 and becomes 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

TEST_F(NodeTweensTest, MoveIsInWorldSpaceAndLocalMoveInTheParents) {
    Node& parent = world.CreateNode("parent");
    parent.SetLocalPosition({10, 0, 0});
    Node& a = world.CreateNode("a", &parent);
    Node& b = world.CreateNode("b", &parent);
    Tweens::Move(a, {0, 2, 0}, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMove(b, {0, 2, 0}, 1.f).SetEase(Ease::Linear);
    Seconds(0.5);
    // Node a starts at world x = 10 and heads for world x = 0, so it is at 5 halfway. Node b has
    // the same numbers as a local target and ends at the parent's x, 10.
    EXPECT_NEAR(a.position().x, 5.f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(a.position(), Vector3(0, 2, 0));
    EXPECT_EQ(b.position(), Vector3(10, 2, 0));
}

TEST_F(NodeTweensTest, ScaleTweensTheLocalScale) {
    Tweens::Scale(node, Vector3(2, 3, 4), 0.5f);
    // A single number scales the three axes alike.
    Tweens::Scale(world.CreateNode("u"), 0.f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(node.localScale(), Vector3(2, 3, 4));
    EXPECT_EQ(world.FindNode("u")->localScale(), Vector3(0.f));
}

struct RotateCase {
    const char* name;
    RotateMode mode;
    Vector3 euler;
    float halfwayZ;   // the z angle halfway through
    float totalTurn;  // summed frame-to-frame turn about z
};

TEST_F(NodeTweensTest, RotateModesTurnTheirOwnWay) {
    // Halfway angles are given within one turn. Going from 0 to 270 the short way is -90, so
    // halfway is -45, seen as 315; half of -450 is -225, seen as 135; half of 720 is a full turn,
    // seen as 0.
    const RotateCase cases[] = {
        {"fast takes the short way", RotateMode::Fast, {0, 0, 270}, 315.f, -90.f},
        {"beyond 360 turns twice", RotateMode::FastBeyond360, {0, 0, 720}, 0.f, 720.f},
        {"world add", RotateMode::WorldAxisAdd, {0, 0, 360}, 180.f, 360.f},
        {"local add", RotateMode::LocalAxisAdd, {0, 0, -450}, 135.f, -450.f},
    };
    for (const RotateCase& c : cases) {
        World w;
        Node& n = w.CreateNode("n");
        Tweens::Rotate(n, c.euler, 1.f, c.mode).SetEase(Ease::Linear);
        float total = 0.f;
        float last = n.eulerAngles().z;
        for (int f = 1; f <= 60; ++f) {
            w.StepFrame();
            float z = n.eulerAngles().z;
            // An Euler angle wraps at 360, so the total turn shows only as a sum of frame steps.
            // This holds while a frame turns less than 180 degrees; the fastest case turns 720 /
            // 60 = 12.
            total += Turn(last, z);
            last = z;
            if (f == 30) {
                // The shift by 0.01 makes an angle just under a full turn count as just under
                // zero: 359.995 becomes -0.005, which is close to an expected 0.
                EXPECT_NEAR(std::fmod(z + 0.01f, 360.f) - 0.01f, c.halfwayZ, 0.05f) << c.name;
            }
        }
        EXPECT_NEAR(total, c.totalTurn, 0.05f) << c.name;
    }
}

TEST_F(NodeTweensTest, WorldAxisAddTurnsAboutTheWorldAxesUnderATurnedParent) {
    Node& parent = world.CreateNode("parent");
    parent.SetLocalEulerAngles({90, 0, 0});
    Node& spinner = world.CreateNode("spinner", &parent);
    Tweens::LocalRotate(spinner, {0, 0, 90}, 1.f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    Seconds(1.0);
    // The right-hand factor applies first: the parent's tilt about x, then the added turn about
    // the world z axis. The order shows in the forward vector, which ends along the world x axis;
    // with the factors swapped it would end along y.
    Quaternion expected = QuaternionEuler({0, 0, 90}) * QuaternionEuler({90, 0, 0});
    Vector3 fwd = spinner.rotation() * Vector3(0, 0, 1);
    Vector3 want = expected * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::distance(fwd, want), 0.f, 1e-4f);
}

TEST_F(NodeTweensTest, SpinnerLoopsForeverWithoutDrift) {
    // 360 degrees about z every 2 s, looping: the shape of a loading spinner.
    Tweens::Rotate(node, {0, 0, 360}, 2.f, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // 10.5 s is five whole loops of 2 s plus 0.5 s, a quarter of a turn, hence 90 degrees.
    Seconds(10.5);
    EXPECT_NEAR(node.eulerAngles().z, 90.f, 0.05f);
    EXPECT_TRUE(Tweens::IsTweening(node));
}

TEST_F(NodeTweensTest, IncrementalLocalRotationKeepsGoing) {
    Tweens::LocalRotate(node, {0, 30, 0}, 5.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // 12.5 s is two and a half loops of 30 degrees, so 75. A loop that restarted from the
    // beginning would read 15.
    Seconds(12.5);
    EXPECT_NEAR(node.localEulerAngles().y, 75.f, 0.05f);
}

TEST_F(NodeTweensTest, PunchScaleSpringsOutAndSettlesBack) {
    struct Case {
        float elasticity;
        float lowest;  // smallest scale seen
    };
    // Elasticity decides how far the punch swings back past the starting scale: with 1 it dips
    // almost as far below as it rose, with 0 it does not go below 1.
    for (Case c : {Case{1.f, 0.9f}, Case{0.f, 1.f}}) {
        World w;
        Node& n = w.CreateNode("n");
        // Ten half swings in 60 frames take 6 frames each, so whole frames fall on the peaks and
        // the first one is seen at its full 0.1.
        Tweens::PunchScale(n, Vector3(0.1f), 1.f, 10, c.elasticity).SetEase(Ease::Linear);
        float highest = 1.f, lowest = 1.f;
        for (int f = 0; f < 60; ++f) {
            w.StepFrame();
            highest = std::max(highest, n.localScale().x);
            lowest = std::min(lowest, n.localScale().x);
        }
        EXPECT_NEAR(highest, 1.1f, 2e-3f) << c.elasticity;
        EXPECT_NEAR(lowest, c.lowest, 0.02f) << c.elasticity;
        EXPECT_GE(lowest, c.lowest - 0.02f) << c.elasticity;
        // The end is compared exactly: a leftover offset would add up over repeated punches.
        EXPECT_EQ(n.localScale(), Vector3(1.f)) << c.elasticity;
    }
}

TEST(PunchSwing, SwingsVibratoTimesDurationAndFades) {
    // 10 per second over 0.5 s: five half swings, alternating, shrinking.
    const int n = 5;
    std::vector<float> peaks;
    // (i + 0.5) / n is the middle of half swing i, here 0.1, 0.3, 0.5, 0.7 and 0.9.
    for (int i = 0; i < n; ++i) peaks.push_back(PunchTween::Swing((i + 0.5f) / n, n, 1.f));
    EXPECT_NEAR(peaks[0], 1.f, 1e-5f);
    for (int i = 1; i < n; ++i) {
        // A negative product means that neighbouring peaks lie on opposite sides of zero.
        EXPECT_LT(peaks[i] * peaks[i - 1], 0.f) << i;
        EXPECT_LT(std::fabs(peaks[i]), std::fabs(peaks[i - 1])) << i;
    }
    EXPECT_EQ(PunchTween::Swing(0.f, n, 1.f), 0.f);
    EXPECT_EQ(PunchTween::Swing(1.f, n, 1.f), 0.f);
}

TEST_F(NodeTweensTest, ShakeRotationStaysWithinItsStrengthAndEndsWhereItBegan) {
    node.SetLocalEulerAngles({0, 0, 30});
    auto h = Tweens::ShakeRotation(node, 0.3f, {0, 0, 20}, 20, 20.f, true);
    // The peaks belong to the shake itself, so the handle is cast down to reach them. The cast is
    // unchecked and relies on ShakeRotation creating a ShakeTween.
    auto* shake = static_cast<ShakeTween*>(h.get());
    bool moved = false;
    // 18 frames are the full 0.3 s, so the last step also brings the node back to its start.
    for (int f = 0; f < 18; ++f) {
        world.StepFrame();
        float off = Turn(30.f, node.localEulerAngles().z);
        EXPECT_LE(std::fabs(off), 20.f + 1e-3f);
        EXPECT_NEAR(node.localEulerAngles().x, 0.f, 1e-3f);
        // The limits above would hold for a node that stood still, so real movement is recorded
        // separately.
        moved = moved || std::fabs(off) > 1.f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(node.localEulerAngles().z, 30.f, 1e-3f);
    // 20 swings a second for 0.3 s; they alternate and fade out.
    const auto& peaks = shake->peaks();
    ASSERT_EQ(peaks.size(), 6u);
    for (size_t i = 1; i < peaks.size(); ++i) {
        EXPECT_LT(peaks[i].z * peaks[i - 1].z, 0.f) << i;
        EXPECT_LT(std::fabs(peaks[i].z), std::fabs(peaks[i - 1].z)) << i;
        EXPECT_EQ(peaks[i].x, 0.f);
    }
}

TEST_F(NodeTweensTest, ShakeIsRepeatableFromTheWorldSeed) {
    auto peaksFor = [](uint64_t seed) {
        World w(std::make_unique<ManualClock>(), seed);
        Node& n = w.CreateNode("n");
        auto h = Tweens::ShakeRotation(n, 1.f, {10, 10, 10}, 10, 90.f, false);
        // One frame is stepped so that the shake has started before its peaks are read.
        w.StepFrame();
        // The lambda returns by value, so the peaks are copied out before the world is destroyed.
        return static_cast<ShakeTween*>(h.get())->peaks();
    };
    auto a = peaksFor(7), b = peaksFor(7), c = peaksFor(8);
    EXPECT_EQ(a, b);
    // Without this check, a shake that ignored the seed would pass as repeatable.
    EXPECT_NE(a, c);
    for (const Vector3& p : a) EXPECT_LE(std::fabs(p.y), 10.f);
}

TEST(CatmullRomPath, PassesThroughEveryPointAndMeasuresItsLength) {
    CatmullRomPath straight({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 10);
    EXPECT_NEAR(straight.Length(), 3.f, 1e-3f);
    EXPECT_NEAR(straight.DistanceAt(1), 1.f, 1e-3f);

    std::vector<Vector3> pts{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}};
    CatmullRomPath curve(pts, 10);
    for (size_t i = 0; i < pts.size(); ++i) {
        // Evaluate takes a segment and a position from 0 to 1 within it. Four points make segments
        // 0 to 2, so the last point has no segment starting at it and is reached as the end of
        // segment 2.
        EXPECT_NEAR(glm::distance(curve.Evaluate(std::min(i, pts.size() - 2),
                                                 i == pts.size() - 1 ? 1.f : 0.f),
                                  pts[i]),
                    0.f, 1e-5f)
            << i;
        // DistanceAt and AtDistance are inverses at the points: one gives the length travelled up
        // to a point, the other the place at that length.
        EXPECT_NEAR(glm::distance(curve.AtDistance(curve.DistanceAt(i)), pts[i]), 0.f, 1e-4f) << i;
    }
    // A curve through points off a line is longer than the polyline's chords.
    float chords = 0.f;
    for (size_t i = 1; i < pts.size(); ++i) chords += glm::distance(pts[i - 1], pts[i]);
    EXPECT_GT(curve.Length(), chords);
}

TEST_F(NodeTweensTest, PathGoesAtEvenSpeedAndReportsEachWaypoint) {
    // The hand of a tutorial: placed on the first point, then a path through all.
    std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    node.SetPosition(points[0]);
    std::vector<std::pair<int, double>> reached;
    double startedAt = -1, completedAt = -1;
    Tweens::Path(node, points, 2.f, 10)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { startedAt = Now(); })
        .OnWaypoint([&](int i) { reached.emplace_back(i, Now()); })
        .OnComplete([&] { completedAt = Now(); });
    std::vector<float> steps;
    Vector3 last = node.position();
    // 150 frames are 2.5 s: the 0.5 s delay plus the 2 s path.
    for (int f = 0; f < 150; ++f) {
        world.StepFrame();
        // Only frames strictly inside the movement are measured. The standstill during the delay
        // would add zero steps and ruin the ratio of slowest to fastest.
        if (Now() > 0.5 + 1e-6 && Now() < 2.5 - 1e-6)
            steps.push_back(glm::distance(last, node.position()));
        last = node.position();
    }
    EXPECT_NEAR(startedAt, 0.5, 1e-6);
    EXPECT_NEAR(completedAt, 2.5, 1e-6);
    EXPECT_EQ(node.position(), points.back());
    ASSERT_EQ(reached.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reached[i].first, i);
    EXPECT_NEAR(reached[0].second, 0.5, 1e-6);  // already there as it starts
    EXPECT_NEAR(reached[3].second, 2.5, 1e-6);
    ASSERT_FALSE(steps.empty());
    auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end());
    EXPECT_LT(*hi / *lo, 1.15f);  // constant speed, up to the sampling
}

}  // namespace
}  // namespace tanglo
