// The shop's paged view: pages laid side by side, a drag settling on the
// nearest page or flicking on to the next, sending it to a page by code, and
// a drag taking the finger from the buttons on the pages.
#include "platform/ui/PagedScrollView.h"

#include "UIFixture.h"
#include "platform/core/DebugCapture.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo::uitest {
namespace {

class PagedScrollViewTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas();
        world.Service<UIEventSystem>();
        world.Service<InputService>().SetSource(script);
        // A 900 x 600 view, screen x 90..990, y 660..1260.
        Node& viewNode = MakeBox(*canvas, "Scroll", {0, 0}, {900, 600});
        viewNode.AddComponent<RectMask2D>();
        view = &viewNode.AddComponent<PagedScrollView>();
        Node& content = MakeRect(viewNode, "Content", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        for (int i = 0; i < 3; ++i) {
            Node& page = MakeRect(content, "Page" + std::to_string(i), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                  {0, 0}, {0, 0});
            buttons.push_back(&MakeButton(page, "Item", {0, 0}, {300, 300}, &clicks[i]));
        }
        view->SetContent(RectTransform::Of(content));
        view->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    }
    // A finger going down at `from`, moving to `to` in `frames` equal steps,
    // and lifting there; the frames run.
    void Drag(Vector2 from, Vector2 to, int frames) {
        script->SetTouch(TouchPhase::Began, from);
        for (int k = 1; k <= frames; ++k)
            script->SetTouch(TouchPhase::Moved, from + (to - from) * (float(k) / float(frames)));
        script->SetTouch(TouchPhase::Ended, to);
        world.StepFrames(frames + 2);
    }
    float PageLeft(int i) {
        return RectTransform::Of(*buttons[i]->node().parent())->screenRect().x;
    }

    Node* canvas = nullptr;
    PagedScrollView* view = nullptr;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    std::vector<Button*> buttons;
    int clicks[3] = {0, 0, 0};
    std::vector<int> changes;
};

TEST_F(PagedScrollViewTest, PagesSitSideBySideOneViewWide) {
    EXPECT_EQ(view->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(PageLeft(i), 90.f + 900.f * i, 1e-3f);
        EXPECT_NEAR(RectTransform::Of(*buttons[i]->node().parent())->rect().width, 900.f, 1e-3f);
    }
}

TEST_F(PagedScrollViewTest, SlowDragSettlesOnTheNearestPage) {
    Drag({800, 960}, {400, 960}, 40);  // 0.44 of a page: back to page 0
    world.StepSeconds(0.5);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(view->position(), 0.f);
    EXPECT_TRUE(changes.empty());

    Drag({800, 960}, {300, 960}, 50);  // 0.56 of a page: on to page 1
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(view->isSettling());
    world.StepSeconds(0.5);
    EXPECT_FALSE(view->isSettling());
    EXPECT_EQ(view->position(), 1.f);
    EXPECT_NEAR(PageLeft(1), 90.f, 1e-3f);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(clicks[0] + clicks[1], 0);  // the drags started on page 0's item
}

TEST_F(PagedScrollViewTest, QuickFlickGoesOnToTheNextPageEitherWay) {
    Drag({800, 960}, {600, 960}, 4);  // only 0.22 of a page, but fast
    world.StepSeconds(0.5);
    EXPECT_EQ(view->currentPage(), 1);
    Drag({300, 960}, {500, 960}, 4);  // fast back
    world.StepSeconds(0.5);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PagedScrollViewTest, TheRowStopsAtBothEnds) {
    Drag({200, 960}, {900, 960}, 60);
    EXPECT_EQ(view->position(), 0.f);
    view->GoToPage(2, false);
    Drag({800, 960}, {100, 960}, 60);
    EXPECT_EQ(view->position(), 2.f);
}

TEST_F(PagedScrollViewTest, DraggingTakesTheFingerFromAButtonButATapClicksIt) {
    script->SetTouch(TouchPhase::Began, {540, 960});
    script->SetTouch(TouchPhase::Moved, {534, 960});  // within the drag threshold
    script->SetTouch(TouchPhase::Ended, {534, 960});
    world.StepFrames(3);
    EXPECT_EQ(clicks[0], 1);

    script->SetTouch(TouchPhase::Began, {540, 960});
    script->SetTouch(TouchPhase::Moved, {500, 960});
    EXPECT_TRUE((world.StepFrame(), buttons[0]->isPressed()));
    world.StepFrame();
    EXPECT_FALSE(buttons[0]->isPressed());
    script->SetTouch(TouchPhase::Moved, {540, 960});  // back over the button
    script->SetTouch(TouchPhase::Ended, {540, 960});
    world.StepFrames(2);
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(PagedScrollViewTest, GoToPageAtOnceOrAnimated) {
    EXPECT_TRUE(view->GoToPage(2, false));
    EXPECT_EQ(view->position(), 2.f);
    EXPECT_NEAR(PageLeft(2), 90.f, 1e-3f);
    EXPECT_EQ(changes, std::vector<int>{2});

    EXPECT_TRUE(view->GoToPage(1));
    EXPECT_EQ(view->currentPage(), 1);  // the current page changes at once
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    world.StepFrame();
    EXPECT_GT(view->position(), 1.f);
    EXPECT_LT(view->position(), 2.f);
    world.StepSeconds(view->settleDuration());
    EXPECT_EQ(view->position(), 1.f);
    EXPECT_FALSE(view->isSettling());

    EXPECT_TRUE(view->GoToPage(1));  // already there: nothing to tell
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PagedScrollViewTest, GoToAMissingPageIsRefused) {
    DebugCapture capture;
    EXPECT_FALSE(view->GoToPage(3));
    EXPECT_FALSE(view->GoToPage(-1));
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(capture.Contains(Debug::Level::Error, "no page 3 (it has 3)"));
}

TEST_F(PagedScrollViewTest, HidingPagesKeepsTheViewOnAPageThatExists) {
    view->GoToPage(2, false);
    buttons[2]->node().parent()->SetActive(false);
    world.StepFrame();
    EXPECT_EQ(view->pageCount(), 2);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(view->position(), 1.f);
}

}  // namespace
}  // namespace tanglo::uitest
