// Which control a touch reaches: draw order across canvases and siblings,
// covering, interactable switches, canvas groups, masks and inactive nodes;
// and the reasons Click gives when it cannot press a control.
#include "platform/ui/UIRaycaster.h"

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo::uitest {
namespace {

class UIHitTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas();
        events = &world.Service<UIEventSystem>();
    }
    // The node of the graphic hit, or null.
    Node* HitNode(Vector2 at) {
        Graphic* g = events->RaycastGraphic(at);
        return g ? &g->node() : nullptr;
    }
    Node* canvas = nullptr;
    UIEventSystem* events = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(UIHitTest, LaterSiblingIsOnTopAndCoversTheEarlier) {
    int under = 0, over = 0;
    Button& a = MakeButton(*canvas, "Under", {0, 0}, {200, 200}, &under);
    Button& b = MakeButton(*canvas, "Over", {50, 0}, {200, 200}, &over);
    EXPECT_EQ(HitNode(centre), &b.node());
    EXPECT_EQ(HitNode({450, 960}), &a.node());  // only Under reaches there
    EXPECT_EQ(events->Click(&a.node()), "Canvas/Under is covered by Canvas/Over");
    EXPECT_EQ(under, 0);
    EXPECT_EQ(events->Click(&b.node()), "");
    EXPECT_EQ(over, 1);

    // Reordering the siblings puts the other one on top.
    b.node().SetSiblingIndex(0);
    EXPECT_EQ(HitNode(centre), &a.node());
    EXPECT_EQ(events->Click(&a.node()), "");
    EXPECT_EQ(under, 1);
}

TEST_F(UIHitTest, ChildrenDrawOverTheirParentAndPassTouchesUpToIt) {
    int clicks = 0;
    Button& b = MakeButton(*canvas, "Retry", {0, 0}, {300, 120}, &clicks);
    Node& label = MakeRect(b.node(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.AddComponent<Text>().SetText("Retry");
    EXPECT_EQ(HitNode(centre), &label);
    EXPECT_EQ(events->PressTargetAt(centre), &b);
    EXPECT_EQ(events->Click("Retry"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIHitTest, HigherSortOrderCanvasCoversWhateverTheSceneOrder) {
    Node& popup = MakeCanvas("Popup", 5);
    canvas->GetComponent<Canvas>()->SetSortOrder(10);
    Button& low = MakeButton(popup, "Low", {0, 0}, {200, 200}, nullptr);
    Button& high = MakeButton(*canvas, "High", {0, 0}, {200, 200}, nullptr);
    EXPECT_EQ(HitNode(centre), &high.node());
    canvas->GetComponent<Canvas>()->SetSortOrder(0);
    EXPECT_EQ(HitNode(centre), &low.node());
}

TEST_F(UIHitTest, NonInteractableControlsBlockButDoNotClick) {
    int under = 0, over = 0;
    MakeButton(*canvas, "Under", {0, 0}, {200, 200}, &under);
    Button& over_ = MakeButton(*canvas, "Over", {0, 0}, {200, 200}, &over);
    over_.SetInteractable(false);
    EXPECT_EQ(events->Click(&over_.node()), "Canvas/Over is not interactable");
    EXPECT_EQ(events->Click("Under"), "Canvas/Under is covered by Canvas/Over");
    // A real touch on it goes nowhere either.
    events->PointerDown(centre);
    events->PointerUp(centre);
    EXPECT_EQ(under + over, 0);

    // A group that is not interactable switches off everything below it.
    over_.SetInteractable(true);
    auto& group = over_.node().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(events->Click(&over_.node()), "Canvas/Over is not interactable");
    EXPECT_EQ(over, 0);
    group.SetInteractable(true);
    EXPECT_EQ(events->Click(&over_.node()), "");
    EXPECT_EQ(over, 1);
}

TEST_F(UIHitTest, GroupThatDoesNotBlockRaycastsLetsTouchesThroughWhateverItsAlpha) {
    int under = 0;
    MakeButton(*canvas, "Under", {0, 0}, {200, 200}, &under);
    Node& overlay = MakeRect(*canvas, "Overlay", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    overlay.AddComponent<Image>();
    auto& group = overlay.AddComponent<CanvasGroup>();

    // Alpha does not matter: a see-through overlay still blocks...
    group.SetAlpha(0.f);
    EXPECT_EQ(HitNode(centre), &overlay);
    EXPECT_EQ(events->Click("Under"), "Canvas/Under is covered by Canvas/Overlay");
    // ...until it stops blocking raycasts, even when fully opaque.
    group.SetAlpha(1.f);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events->Click("Under"), "");
    EXPECT_EQ(under, 1);
    // A graphic that is not a raycast target passes touches too.
    group.SetBlocksRaycasts(true);
    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(events->Click("Under"), "");
    EXPECT_EQ(under, 2);
}

TEST_F(UIHitTest, InactiveAndDisabledThingsAreIgnored) {
    int under = 0, over = 0;
    MakeButton(*canvas, "Under", {0, 0}, {200, 200}, &under);
    Node& screen = MakeRect(*canvas, "GameScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Button& over_ = MakeButton(screen, "Retry", {0, 0}, {200, 200}, &over);
    screen.SetActive(false);
    EXPECT_EQ(events->Click("GameScreen/Retry"),
              "Canvas/GameScreen/Retry is hidden (Canvas/GameScreen is inactive)");
    EXPECT_EQ(events->Click("Under"), "");
    EXPECT_EQ(under, 1);

    screen.SetActive(true);
    over_.node().GetComponent<Image>()->SetEnabled(
        false);  // no graphic: takes no touch, covers nothing
    EXPECT_EQ(events->Click("Under"), "");
    EXPECT_EQ(under, 2);
    EXPECT_NE(events->Click("GameScreen/Retry").find("takes no touch"), std::string::npos);
    EXPECT_EQ(over, 0);
}

TEST_F(UIHitTest, MasksClipTouchesToTheirRect) {
    Node& view =
        MakeRect(*canvas, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    view.AddComponent<RectMask2D>();
    int clicks = 0;
    // Half inside the view, half outside it.
    Button& b = MakeButton(view, "Item", {100, 0}, {200, 100}, &clicks);
    EXPECT_EQ(events->PressTargetAt({600, 960}), &b);
    EXPECT_EQ(events->PressTargetAt({700, 960}), nullptr);
    // The renderer clips to the overlap of all masks above.
    ExpectRectNear(*RectMask2D::ScreenClip(b.node()), {440, 860, 200, 200});
    b.node().AddComponent<RectMask2D>();
    ExpectRectNear(*RectMask2D::ScreenClip(b.node()), {540, 910, 100, 100});
    EXPECT_FALSE(RectMask2D::ScreenClip(*canvas).has_value());
}

TEST_F(UIHitTest, ClickExplainsWhatIsWrong) {
    MakeButton(*canvas, "Offscreen", {2000, 0}, {100, 100}, nullptr);
    MakeBox(*canvas, "JustAnImage", {0, 0}, {100, 100});
    Button& off = MakeButton(*canvas, "Off", {0, 300}, {100, 100}, nullptr);
    off.SetEnabled(false);
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {"Missing", "no UI node at \"Missing\""},
        {"", "no UI node at \"\""},
        {"Offscreen", "Canvas/Offscreen is off screen at (2540.0, 960.0)"},
        {"JustAnImage",
         "Canvas/JustAnImage is not a control (no button, toggle, slider or pointer-down area)"},
        {"Off", "Canvas/Off has its control switched off"},
    };
    for (const auto& c : cases) EXPECT_EQ(events->Click(c.path), c.error) << c.path;
    EXPECT_EQ(events->Click(static_cast<Node*>(nullptr)), "no UI node to click");
}

TEST_F(UIHitTest, PointerOverUIMeansAnyRaycastTarget) {
    MakeBox(*canvas, "Panel", {0, 0}, {200, 200});  // not a control, still UI
    EXPECT_TRUE(events->IsPointerOverUI(centre));
    EXPECT_FALSE(events->IsPointerOverUI({10, 10}));
}

}  // namespace
}  // namespace tanglo::uitest
