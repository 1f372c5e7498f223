// Rectangles from anchors, pivot, anchored position and size delta, in their
// own space and on screen, and how they follow parents and direct node moves.
#include "platform/ui/RectTransform.h"

#include "UIFixture.h"
#include "platform/ui/UILayout.h"

namespace tanglo::uitest {
namespace {

using RectTransformTest = UIFixture;

struct Placement {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect local;   // relative to the pivot
    Rect screen;  // pixels on a 1080 x 1920 screen
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheRect) {
    const Placement cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {490, 935, 100, 50}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -40},
         {100, 50},
         {-50, -25, 100, 50},
         {520, 895, 100, 50}},
        {"upper-right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {-200, -100, 200, 100},
         {860, 1790, 200, 100}},
        {"lower-left, pivot at corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {0, 0, 30, 40},
         {10, 20, 30, 40}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {-490, -860, 980, 1720},
         {50, 100, 980, 1720}},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 150},
         {-540, -150, 1080, 150},
         {0, 1760, 1080, 150}},
        {"split anchors",
         {0.25f, 0.25f},
         {0.75f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 540, 480},
         {270, 480, 540, 480}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {0, 0},
         {100, 40},
         {-25, -30, 100, 40},
         {515, 930, 100, 40}},
    };
    Node& canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& n = MakeRect(canvas, c.what, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        auto& rt = *RectTransform::Of(n);
        ExpectRectNear(rt.rect(), c.local);
        ExpectRectNear(rt.screenRect(), c.screen);
        EXPECT_NEAR(rt.screenCenter().x, c.screen.center().x, 1e-3f);
        EXPECT_NEAR(rt.screenCenter().y, c.screen.center().y, 1e-3f);
    }
}

TEST_F(RectTransformTest, ChildrenAnchorInTheirParentsRect) {
    Node& canvas = MakeCanvas();
    Node& panel = MakeRect(canvas, "Panel", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    Node& dot = MakeRect(panel, "Dot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Node& fill = MakeRect(panel, "Fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    ExpectRectNear(RectTransform::Of(dot)->screenRect(), {855, 1785, 10, 10});
    ExpectRectNear(RectTransform::Of(fill)->screenRect(), {860, 1790, 100, 100});

    // The parent grows: stretched and anchored children follow it.
    RectTransform::Of(panel)->SetSizeDelta({400, 100});
    ExpectRectNear(RectTransform::Of(dot)->screenRect(), {655, 1785, 10, 10});
    ExpectRectNear(RectTransform::Of(fill)->screenRect(), {660, 1790, 200, 100});
    // ... and the node transforms were written too, for code that reads them.
    EXPECT_NEAR(dot.position().x, 660.f, 1e-3f);
    EXPECT_NEAR(dot.position().y, 1790.f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    Node& canvas = MakeCanvas();
    auto& rt = *RectTransform::Of(
        MakeRect(canvas, "Box", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}));
    EXPECT_EQ(rt.offsetMin(), Vector2(50, 50));
    EXPECT_EQ(rt.offsetMax(), Vector2(150, 150));
    rt.SetOffsetMin({0, 20});
    ExpectRectNear(rt.screenRect(), {0, 20, 150, 130});
    rt.SetOffsetMax({300, 150});
    ExpectRectNear(rt.screenRect(), {0, 20, 300, 130});
}

TEST_F(RectTransformTest, MovingTheNodeDirectlyBecomesTheAnchoredPosition) {
    Node& canvas = MakeCanvas();
    Node& n = MakeRect(canvas, "Hand", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    auto& rt = *RectTransform::Of(n);
    ASSERT_EQ(n.position(), Vector3(100, 100, 0));
    n.SetPosition({400, 700, 0});  // a tween or the tutorial hand moving the node
    EXPECT_EQ(rt.anchoredPosition(), Vector2(400, 700));
    ExpectRectNear(rt.screenRect(), {375, 675, 50, 50});
    // The adopted position then anchors as usual.
    rt.SetAnchoredPosition({10, 10});
    EXPECT_EQ(n.position(), Vector3(10, 10, 0));
}

TEST_F(RectTransformTest, NodeRotationAndScaleTurnTheScreenRect) {
    Node& canvas = MakeCanvas();
    Node& n = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto& rt = *RectTransform::Of(n);
    n.SetLocalScale({2, 2, 1});
    ExpectRectNear(rt.screenRect(), {440, 910, 200, 100});
    n.SetLocalScale({1, 1, 1});
    n.SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(rt.screenRect(), {515, 910, 50, 100});
    // Inside the turned box, outside its unturned footprint.
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 1000}));
    EXPECT_FALSE(rt.ContainsScreenPoint({585, 960}));
}

TEST_F(RectTransformTest, ZeroScaleContainsNothing) {
    Node& canvas = MakeCanvas();
    Node& n = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    n.SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransform::Of(n)->ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, WithoutARectParentThePositionIsTheAnchoredPosition) {
    Node& loose = world.CreateNode("Loose");
    auto& rt = RectTransform::Ensure(loose);
    rt.SetAnchoredPosition({5, 6});
    EXPECT_EQ(loose.localPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(rt.rootCanvas(), nullptr);
}

// The frame's layout pass hands each rect down to its children instead of
// each child asking up the tree: it must write exactly what a node's own
// look up its chain writes, across a plain node, a nested canvas and a new
// screen size.
TEST_F(RectTransformTest, TheLayoutPassWritesWhatEachChainComputesAlone) {
    Node& canvas = MakeCanvas("Canvas", 0, 1.f);
    Node& panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-100, -300});
    Node& corner = MakeRect(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 60});
    Node& plain = panel.CreateChild("Plain");
    Node& loose = MakeRect(plain, "Loose", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {7, 9}, {20, 20});
    Node& inner = panel.CreateChild("Inner");
    inner.AddComponent<Canvas>();
    Node& bar = MakeRect(inner, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30});
    const Node* nodes[] = {&canvas, &panel, &corner, &loose, &inner, &bar};

    Screen::SetResolution(1242, 2688);
    UILayout::Rebuild(world);
    Vector3 written[std::size(nodes)];
    for (size_t i = 0; i < std::size(nodes); ++i) written[i] = nodes[i]->localPosition();
    for (size_t i = 0; i < std::size(nodes); ++i) {
        RectTransform::Of(*nodes[i])->SyncChain();
        EXPECT_EQ(nodes[i]->localPosition(), written[i]) << nodes[i]->name();
    }
    // The stretched panel follows the new screen: 2688 high over a 1920
    // reference, 100 x 300 units in, lifted 40.
    float s = 2688.f / 1920.f;
    ExpectRectNear(RectTransform::Of(panel)->screenRect(),
                   {50 * s, 150 * s + 40 * s, 1242 - 100 * s, 2688 - 300 * s}, 0.05f);
}

}  // namespace
}  // namespace tanglo::uitest
