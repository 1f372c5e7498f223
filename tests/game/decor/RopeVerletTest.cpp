#include <gtest/gtest.h>

#include <cmath>

#include "game/decor/RopeVerlet.h"
#include "game/decor/RopeVerletBridge.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

using namespace tanglo;

namespace {

float Dist(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

class RopeVerletTest : public ::testing::Test {
protected:
    World world;
    Node& anchor = world.CreateNode("Anchor");

    RopeVerlet& MakeRope(float dampening = 0.5f) {
        Node& n = world.CreateNode("Rope");
        n.SetActive(false);
        auto& rope = n.AddComponent<RopeVerlet>();
        rope.StartPoint = &anchor;
        rope.Dampening = dampening;
        n.SetActive(true);  // the chain is made on first activation
        return rope;
    }
    // One physics step and one frame.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.StepFrame(0.02);
    }
};

TEST_F(RopeVerletTest, MakesItsChainOfNamedParentlessNodesBelowTheAnchor) {
    anchor.SetPosition({1, 2, 0.5f});
    RopeVerlet& rope = MakeRope();
    ASSERT_EQ(rope.Points().size(), 70u);
    ASSERT_EQ(rope.Segments().size(), 70u);
    for (size_t i : {size_t{0}, size_t{1}, size_t{69}}) {
        EXPECT_EQ(rope.Points()[i]->name(), "Segment #" + std::to_string(i));
        EXPECT_EQ(rope.Points()[i]->parent(), nullptr);
        EXPECT_FLOAT_EQ(rope.Segments()[i].posNow.y, 2 - 0.125f * static_cast<float>(i));
        EXPECT_EQ(rope.Segments()[i].posOld, rope.Segments()[i].posNow);
    }
}

TEST_F(RopeVerletTest, GravityIsTakenOnceByTheStep) {
    RopeVerlet& rope = MakeRope(0);
    // A chain laid out at its link length: relaxation leaves it, so the
    // first step moves the free points by gravity times the step alone.
    rope.Simulate();
    // Point 1 hangs from the anchored point 0 and is pulled back up to it.
    EXPECT_NEAR(Dist(rope.Segments()[0].posNow, rope.Segments()[1].posNow), 0.125f, 0.01f);
    // The whole chain dropped by about g * dt = 0.04 (not g * dt² = 0.0008).
    EXPECT_LT(rope.Segments()[69].posNow.y, -69 * 0.125f - 0.02f);
}

TEST_F(RopeVerletTest, MovingTheStartDragsPointZeroAtOnceAndTheRestFollow) {
    RopeVerlet& rope = MakeRope();
    Step(100);  // let it settle
    const Vector2 tailBefore = rope.Segments()[69].posNow;
    anchor.SetPosition({2, 0, 0});
    Step();
    EXPECT_NEAR(rope.Segments()[0].posNow.x, 2, 1e-5f);
    EXPECT_NEAR(rope.Points()[0]->position().x, 2, 1e-5f);  // drawn there too
    EXPECT_LT(rope.Segments()[69].posNow.x - tailBefore.x, 1.f);
    Step(300);
    EXPECT_GT(rope.Segments()[69].posNow.x, 1.5f);
}

TEST_F(RopeVerletTest, AChainAtRestKeepsItsLinksNearTheirLength) {
    RopeVerlet& rope = MakeRope();
    Step(300);
    const auto& s = rope.Segments();
    // Fifty relaxation passes over seventy points leave the links near the
    // anchor, which carry the most weight, somewhat long; none runs away.
    float worst = 0, total = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        float d = Dist(s[i].posNow, s[i + 1].posNow);
        worst = std::max(worst, std::abs(d - 0.125f));
        total += d;
    }
    EXPECT_LT(worst, 0.125f * 0.5f);
    EXPECT_LT(total, 69 * 0.125f * 1.25f);
    EXPECT_GT(total, 69 * 0.125f);
    // Still after settling: the last step barely moved it.
    EXPECT_LT(Dist(s.back().posNow, s.back().posOld), 1e-3f);
    // Hanging straight down from the anchor.
    EXPECT_NEAR(s.back().posNow.x, 0, 0.01f);
}

TEST_F(RopeVerletTest, WithoutDampeningADisplacedChainSwingsLonger) {
    auto swingAfter = [this](float dampening) {
        World w;
        Node& a = w.CreateNode("Anchor");
        Node& n = w.CreateNode("Rope");
        n.SetActive(false);
        auto& rope = n.AddComponent<RopeVerlet>();
        rope.StartPoint = &a;
        rope.Dampening = dampening;
        n.SetActive(true);
        for (int i = 0; i < 100; ++i) w.StepFrame(0.02);
        a.SetPosition({1.5f, 0, 0});  // a jolt, then still
        for (int i = 0; i < 10; ++i) w.StepFrame(0.02);
        a.SetPosition({0, 0, 0});
        for (int i = 0; i < 150; ++i) w.StepFrame(0.02);
        // How far the tail still is from hanging straight.
        float most = 0;
        for (int i = 0; i < 50; ++i) {
            w.StepFrame(0.02);
            most = std::max(most, std::abs(rope.Segments().back().posNow.x));
        }
        return most;
    };
    EXPECT_GT(swingAfter(0.f), swingAfter(0.9f) + 0.05f);
}

TEST_F(RopeVerletTest, WithoutAStartPointNoChainIsMade) {
    Node& n = world.CreateNode("Rope");
    n.SetActive(false);
    auto& rope = n.AddComponent<RopeVerlet>();
    n.SetActive(true);
    Step(3);
    EXPECT_TRUE(rope.Points().empty());
}

TEST_F(RopeVerletTest, TheBridgeDrawsItsChainAsAThinLine) {
    anchor.SetPosition({0, 1, 0});
    Node& n = world.CreateNode("Bridge");
    n.SetActive(false);
    auto& line = n.AddComponent<LineRenderer>();
    auto& bridge = n.AddComponent<RopeVerletBridge>();
    bridge.StartPoint = &anchor;
    n.SetActive(true);
    ASSERT_EQ(bridge.Segments().size(), 35u);
    EXPECT_EQ(bridge.PointNodeCount(), 35u);
    EXPECT_EQ(n.childCount(), 35u);
    EXPECT_EQ(n.GetChild(34)->name(), "Segment #34");
    EXPECT_FLOAT_EQ(n.GetChild(34)->position().y, 1 - 34 * 0.25f);
    Step(200);
    EXPECT_FLOAT_EQ(line.startWidth, 0.05f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.05f);
    ASSERT_EQ(line.positions.size(), 35u);
    EXPECT_NEAR(line.positions[0].y, 1, 1e-5f);
    EXPECT_NEAR(Dist(XY(line.positions[33]), XY(line.positions[34])), 0.25f, 0.02f);
    // The nodes stay where the chain started.
    EXPECT_FLOAT_EQ(n.GetChild(34)->position().y, 1 - 34 * 0.25f);
}

}  // namespace

#include "game/decor/ChainBeads.h"
#include "platform/render/SpriteRenderer.h"

namespace {

TEST(ChainBeadsTest, ThreadsBeadsOnEveryFewNodesOnceTheChainIsMade) {
    World world;
    Node& anchor = world.CreateNode("Anchor");
    Node& n = world.CreateNode("Beads");
    n.SetActive(false);
    auto& chain = n.AddComponent<RopeVerlet>();
    chain.StartPoint = &anchor;
    auto& beads = n.AddComponent<ChainBeads>();
    beads.Chain = &chain;
    beads.Every = 5;
    beads.Until = 52;
    n.SetActive(true);
    world.StepFrame(0.02);
    int threaded = 0;
    for (size_t i = 0; i < chain.Points().size(); ++i) {
        bool bead = chain.Points()[i]->GetComponent<SpriteRenderer>() != nullptr;
        EXPECT_EQ(bead, i > 0 && i < 52 && i % 5 == 0) << i;
        threaded += bead;
    }
    EXPECT_EQ(threaded, 10);
    world.StepFrame(0.02);  // once only
    EXPECT_EQ(chain.Points()[5]->GetComponents<SpriteRenderer>().size(), 1u);
}

}  // namespace
