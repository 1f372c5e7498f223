/*
 * Fits canvases and panels to the shape of the screen, once, while they are built. On screens
 * taller than 16:9 a main canvas gives up 75 units of height, and other rectangles grow by the
 * same amount. A main canvas also gets a new scaler match for its shape. The screen size must
 * therefore be set before the canvas is made, and the results can be read as soon as the build
 * ends.
 */
#include "game/ui/ResolutionFixer.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {
namespace {

class ResolutionFixerTest : public ::testing::Test {
protected:
    // The resolution is global, so it is put back for the tests that follow.
    ~ResolutionFixerTest() override { Screen::SetResolution(1080, 1920); }

    // A canvas with its scaler at a match of 0.8, and a fixer as authored.
    CanvasScaler& Canvas(bool isMain, Node** fixed = nullptr, bool onChild = false) {
        // Inside the fixture the name Canvas means this method, so the component is written as
        // tanglo::Canvas.
        Node& n = world.CreateNode("Canvas");
        world.BeginBuild();
        n.AddComponent<tanglo::Canvas>();
        CanvasScaler& scaler = n.AddComponent<CanvasScaler>();
        scaler.SetMatchWidthOrHeight(0.8f);
        Node& target = onChild ? n.CreateChild("Panel") : n;
        // A size that no case expects, so a fixer that did nothing would be noticed even where the
        // result is zero. The match of 0.8 serves the same end.
        RectTransform::Ensure(target).SetSizeDelta({10, 10});
        target.AddComponent<ResolutionFixer>().IsMainCanvas = isMain;
        world.EndBuild();
        if (fixed) *fixed = &target;
        return scaler;
    }

    World world;
};

// 16:9 is a ratio of about 1.778. 1930 by 1080 is 1.787 and still counts as 16:9, while 1932 gives
// 1.789 and is treated as tall. The position moves by half the size change, -37.5 for -75.
TEST_F(ResolutionFixerTest, MainCanvasFitsPhonesAndTablets) {
    struct Case {
        int w, h;
        Vector2 sizeDelta, position;
        float match;
    };
    const Case cases[] = {
        {1080, 2340, {0, -75}, {0, -37.5f}, 0.5f},  // taller than 16:9
        {1080, 1920, {0, 0}, {0, 0}, 0.5f},         // 16:9 exactly
        {1536, 2048, {0, 0}, {0, 0}, 0.33f},        // 4:3 tablet
        {1080, 1930, {0, 0}, {0, 0}, 0.5f},         // within the margin
        {1080, 1932, {0, -75}, {0, -37.5f}, 0.5f},  // just past it
        {1920, 1080, {0, 0}, {0, 0}, 0.33f},        // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetResolution(c.w, c.h);
        Node* node = nullptr;
        CanvasScaler& scaler = Canvas(true, &node);
        RectTransform& rt = *RectTransform::Of(*node);
        EXPECT_EQ(rt.sizeDelta(), c.sizeDelta);
        EXPECT_EQ(rt.anchoredPosition(), c.position);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), c.match);
        world.Destroy(node);
    }
}

// The signs are the reverse of the main canvas: the panel grows by 75 and moves up by 37.5, so
// with a centred pivot its lower edge stays where it was.
TEST_F(ResolutionFixerTest, OtherRectanglesReachIntoTheStripAndLeaveTheScaler) {
    Screen::SetResolution(1080, 2340);
    Node* panel = nullptr;
    CanvasScaler& scaler = Canvas(false, &panel, true);
    RectTransform& rt = *RectTransform::Of(*panel);
    EXPECT_EQ(rt.sizeDelta(), Vector2(0, 75));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(0, 37.5f));
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 0.8f);

    // Acting once: a later rotation changes nothing.
    Screen::SetResolution(2340, 1080);
    world.StepFrames(2);
    EXPECT_EQ(rt.sizeDelta(), Vector2(0, 75));
}

TEST_F(ResolutionFixerTest, TheMainCanvasRectangleShrinksOnTallScreens) {
    Screen::SetResolution(1080, 2340);
    Node* canvasNode = nullptr;
    Canvas(true, &canvasNode);
    auto* canvas = canvasNode->GetComponent<tanglo::Canvas>();
    // 75 reference units fewer than the whole screen, at the scaler's factor.
    float scale = canvas->scaleFactor();
    // Dividing the pixels by the scale factor gives reference units, the measure the 75 is in. The
    // width has nothing taken off.
    EXPECT_NEAR(canvas->size().y, 2340 / scale - 75, 1e-3f);
    EXPECT_NEAR(canvas->size().x, 1080 / scale, 1e-3f);
}

}  // namespace
}  // namespace tanglo
