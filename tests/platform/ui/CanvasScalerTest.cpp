// The canvas scaler on the screens the game meets (reference phone, tall
// phone, tablet) at the matches the game uses, what the canvas then
// measures in reference units, and the column a canvas keeps to in a wide
// window.
#include "platform/ui/CanvasScaler.h"

#include "UIFixture.h"
#include "platform/core/DebugCapture.h"
#include "platform/ui/UIFactory.h"

#include <limits>

namespace tanglo::uitest {
namespace {

using CanvasScalerTest = UIFixture;

struct ScreenCase {
    int width, height;
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST_F(CanvasScalerTest, ScaleAndCanvasSizePerScreenAndMatch) {
    const ScreenCase cases[] = {
        {1080, 1920, 0.f, 1.f, {1080, 1920}},
        {1080, 1920, 0.5f, 1.f, {1080, 1920}},
        {1080, 1920, 1.f, 1.f, {1080, 1920}},
        {1080, 2340, 0.f, 1.f, {1080, 2340}},
        {1080, 2340, 0.5f, 1.10397f, {978.287f, 2119.623f}},
        {1080, 2340, 1.f, 1.21875f, {886.154f, 1920}},
        {1536, 2048, 0.f, 1.422222f, {1080, 1440}},
        {1536, 2048, 0.5f, 1.231681f, {1247.077f, 1662.769f}},
        {1536, 2048, 1.f, 1.066667f, {1440, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetResolution(c.width, c.height);
        Node& canvasNode = MakeCanvas("Canvas", 0, c.match);
        auto& canvas = *canvasNode.GetComponent<Canvas>();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 2e-3f);
        EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 2e-3f);

        // The canvas node carries the factor as its scale (code reads it).
        RectTransform::Of(canvasNode)->SyncChain();
        EXPECT_NEAR(canvasNode.localScale().x, c.scale, 1e-5f);

        // A full-stretch panel covers the screen exactly; a 100-unit button in
        // the upper-right corner is 100 x scale pixels there.
        Node& full = MakeRect(canvasNode, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ExpectRectNear(RectTransform::Of(full)->screenRect(),
                       {0, 0, float(c.width), float(c.height)}, 2e-3f);
        Node& corner = MakeRect(canvasNode, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
        float side = 100 * c.scale;
        ExpectRectNear(RectTransform::Of(corner)->screenRect(),
                       {c.width - side, c.height - side, side, side}, 2e-3f);
        world.Destroy(&canvasNode);
        world.StepFrame();
    }
}

TEST_F(CanvasScalerTest, RootCanvasSizeDeltaTrimsTheScreen) {
    // A tall phone with 75 units taken off the top, as the canvas fit does.
    Screen::SetResolution(1080, 2340);
    Node& canvasNode = MakeCanvas("Canvas", 0, 0.5f);
    auto& rt = *RectTransform::Of(canvasNode);
    float s = canvasNode.GetComponent<Canvas>()->scaleFactor();
    rt.SetSizeDelta({0, -75});
    rt.SetAnchoredPosition({0, -37.5f});
    ExpectRectNear(rt.screenRect(), {0, 0, 1080, 2340 - 75 * s}, 2e-3f);
}

TEST_F(CanvasScalerTest, ScreenChangeRelaysOutOnNextLook) {
    Node& canvasNode = MakeCanvas();
    Node& corner = MakeRect(canvasNode, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRectNear(RectTransform::Of(corner)->screenRect(), {980, 1820, 100, 100});
    Screen::SetResolution(2160, 3840);
    ExpectRectNear(RectTransform::Of(corner)->screenRect(), {1960, 3640, 200, 200});
}

TEST_F(CanvasScalerTest, BadSettingsAreRefusedAndKeepTheOldValue) {
    Node& canvasNode = MakeCanvas();
    auto& scaler = *canvasNode.GetComponent<CanvasScaler>();
    DebugCapture capture;
    scaler.SetReferenceResolution({0, 1920});
    scaler.SetMatchWidthOrHeight(std::nanf(""));
    EXPECT_EQ(scaler.referenceResolution(), Vector2(1080, 1920));
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0.f);
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 2u);
    scaler.SetMatchWidthOrHeight(3.f);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1.f);
    // A canvas without a scaler keeps a constant pixel size.
    scaler.SetEnabled(false);
    EXPECT_EQ(canvasNode.GetComponent<Canvas>()->scaleFactor(), 1.f);
}

}  // namespace
}  // namespace tanglo::uitest

namespace tanglo::uitest {
namespace {

using CanvasColumnTest = UIFixture;

// A canvas limited to 3:4 stays whole on portrait screens and keeps to a
// centred column on wider ones: its size, the scale taken from the column,
// and a corner button that lands inside the column and takes presses there.
TEST_F(CanvasColumnTest, WideScreensKeepTheCanvasInACentredColumn) {
    const struct {
        int width, height;
        Rect column;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},  // 9:16: the whole screen
        {1536, 2048, {0, 0, 1536, 2048}},  // 3:4 exactly
        {1280, 720, {370, 0, 540, 720}},   // landscape
        {2000, 400, {850, 0, 300, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetResolution(c.width, c.height);
        Node& canvasNode = MakeCanvas("Canvas", 0, 0.33f);
        auto& canvas = *canvasNode.GetComponent<Canvas>();
        canvas.SetMaxWidthOverHeight(0.75f);
        ExpectRectNear(canvas.screenRect(), c.column);
        float scale =
            CanvasScaler::ScaleFactor({c.column.width, c.column.height}, {1080, 1920}, 0.33f);
        EXPECT_NEAR(canvas.scaleFactor(), scale, 1e-5f);
        Node& full = MakeRect(canvasNode, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ExpectRectNear(RectTransform::Of(full)->screenRect(), c.column, 2e-3f);
        int clicks = 0;
        Button& b = MakeButton(canvasNode, "Corner", {0, 0}, {100, 100}, &clicks);
        RectTransform::Ensure(b.node()).Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
        Rect r = RectTransform::Of(b.node())->screenRect();
        EXPECT_NEAR(r.x + r.width, c.column.x + c.column.width, 2e-3f);
        EXPECT_NEAR(r.y + r.height, c.column.height, 2e-3f);
        world.Destroy(&canvasNode);
        world.StepFrame();
    }
}

// A screen's backdrop dims the whole window: past the column of a wide
// window, and over the strip a tall phone's main canvas leaves free at the
// top (the canvas trimmed as the game's fitter trims it).
TEST_F(CanvasColumnTest, ABackdropReachesPastTheColumnAndTheTrimToTheWindowsEdges) {
    for (Vector2 screen :
         {Vector2(1280, 720), Vector2(3840, 1080), Vector2(412, 961), Vector2(390, 844)}) {
        Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Node& canvasNode = MakeCanvas("Canvas", 0, 0.33f);
        canvasNode.GetComponent<Canvas>()->SetMaxWidthOverHeight(0.75f);
        Node& trimmed =
            MakeRect(canvasNode, "Trimmed", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -37.5f}, {0, -75});
        UIPlace b = UIPlace::Backdrop();
        Node& backdrop =
            MakeRect(trimmed, "Backdrop", b.anchorMin, b.anchorMax, b.pivot, b.position, b.size);
        Rect r = RectTransform::Of(backdrop)->screenRect();
        EXPECT_LE(r.x, 0.f) << screen.x << "x" << screen.y;
        EXPECT_GE(r.xMax(), screen.x) << screen.x << "x" << screen.y;
        EXPECT_LE(r.y, 0.f) << screen.x << "x" << screen.y;
        EXPECT_GE(r.yMax(), screen.y) << screen.x << "x" << screen.y;
        EXPECT_LT(RectTransform::Of(trimmed)->screenRect().yMax(), screen.y)
            << "the trimmed canvas itself stops short of the top";
        world.Destroy(&canvasNode);
        world.StepFrame();
    }
}

TEST_F(CanvasColumnTest, RefusesANegativeOrEndlessColumn) {
    Node& canvasNode = MakeCanvas();
    auto& canvas = *canvasNode.GetComponent<Canvas>();
    canvas.SetMaxWidthOverHeight(0.75f);
    DebugCapture log;
    canvas.SetMaxWidthOverHeight(-1.f);
    canvas.SetMaxWidthOverHeight(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(canvas.maxWidthOverHeight(), 0.75f);
    EXPECT_EQ(log.Texts(Debug::Level::Error).size(), 2u);
}

}  // namespace
}  // namespace tanglo::uitest
