// The UI drawn over the board: shapes inside their rectangles, canvas-group
// fades, mask clipping, canvas order, fills, labels and render textures.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo::rendertest {
namespace {

const Color kGreen{0.18f, 0.82f, 0.345f, 1.f};
const Color kPurple{0.635f, 0.271f, 1.f, 1.f};
const Color kInk{0.15f, 0.12f, 0.25f, 1.f};

// Adds a base canvas with sort order 0 to the board fixture, and helpers that place and read in
// the same reference units. A test can therefore lay out a rectangle and probe a point in it with
// plain numbers, without converting to pixels.
class UiRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns only from that call. Going on would make a canvas in a
        // world that was never created.
        if (IsSkipped()) return;
        canvas = &MakeCanvas("Canvas", 0);
    }
    Node& MakeCanvas(const std::string& name, int order) {
        Node& n = world->CreateNode(name);
        n.AddComponent<Canvas>().SetSortOrder(order);
        n.AddComponent<CanvasScaler>();
        return n;
    }
    // A centre-anchored rectangle, in reference units (1080 x 1920; the
    // test screen is a quarter of that each way).
    Node& Place(Node& parent, const std::string& name, Vector2 pos, Vector2 size) {
        Node& n = parent.CreateChild(name);
        RectTransform::Ensure(n).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return n;
    }
    Image& Picture(Node& parent, Vector2 pos, Vector2 size, const std::string& shape,
                   const Color& c) {
        Image& img = Place(parent, shape, pos, size).AddComponent<Image>();
        img.SetShape(shape);
        img.SetColor(c);
        return img;
    }
    // The pixel at a point given in reference units from the screen centre.
    Rgb At(Vector2 ref) {
        // 270 / 1080 is 0.25, and 480 / 1920 is the same, so one factor serves both axes. {190,
        // 190} becomes 135 + 47.5 and 240 + 47.5, cut to pixel (182, 287). This reads the last
        // frame drawn, so a test must call Render() after changing anything.
        float k = static_cast<float>(Width) / 1080.f;
        return PixelAt(static_cast<int>(Width / 2 + ref.x * k),
                       static_cast<int>(Height / 2 + ref.y * k));
    }
    Node* canvas = nullptr;
};

TEST_F(UiRenderTest, ShapesFillTheirRectanglesAsTheirOutlinesSay) {
    // The square reaches 200 units from the centre, so the probe at (190, 190) lies in its corner.
    // With radius 80 the corner arc is centred on (120, 120), about 99 away, so the rounded shape
    // leaves the probe bare; a circle of radius 200 does too, as the probe is about 269 from the
    // centre.
    const struct {
        const char* shape;
        bool cornerCovered;
    } cases[] = {{"rect", true}, {"roundedRect", false}, {"circle", false}, {"star", false}};
    for (const auto& c : cases) {
        Image& img = Picture(*canvas, {0, 0}, {400, 400}, c.shape, kGreen);
        img.SetShapeParam("cornerRadius", 80);
        Render();
        EXPECT_LE(Distance(At({0, 0}), ToRgb(kGreen)), 3) << c.shape;
        Rgb corner = At({190, 190});
        // Comparing the two truth values tests both directions: a covered corner must be green,
        // and an uncovered one must not be.
        EXPECT_EQ(Distance(corner, ToRgb(kGreen)) <= 3, c.cornerCovered) << c.shape;
        EXPECT_LE(Distance(At({260, 0}), ToRgb(GroundColor)), 3) << c.shape;
        // The image has to go before the next case, because a leftover rect would still paint the
        // corner that the later shapes must leave bare.
        world->Destroy(&img.node());
        world->StepFrame();
    }
}

TEST_F(UiRenderTest, PlainShapesDrawTheSameThroughTheirSmallProgram) {
    // Panels, rims, lips, circles, rings, pills and words, with icons
    // between them (a star, a gem, a filled bar) so the batch changes
    // program back and forth and must keep the order of drawing: every
    // pixel matches the picture the full program alone draws.
    ASSERT_TRUE(renderer->hasSimpleShapes());
    Image& panel = Picture(*canvas, {0, 300}, {900, 500}, "roundedRect", kPurple);
    panel.SetShapeParam("cornerRadius", 60);
    panel.SetShapeParam("lip", 12);
    // The star spans x -400 to -100 and the pill made after it -360 to -40, while the gem sits
    // inside the circle. With such overlaps, shapes drawn in the wrong order change the picture.
    Picture(*canvas, {-250, 300}, {300, 300}, "star", kGreen);
    Image& button = Picture(*canvas, {-200, 320}, {320, 140}, "pill", kGreen);
    button.SetShapeParam("outline", 6);
    Picture(*canvas, {250, 300}, {260, 260}, "circle", Color::White());
    Picture(*canvas, {250, 300}, {160, 160}, "gem", kPurple);
    Picture(*canvas, {0, -250}, {420, 420}, "ring", kInk).SetShapeParam("thickness", 30);
    Image& bar = Picture(*canvas, {0, -600}, {800, 80}, "roundedRect", kGreen);
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.6f);
    Picture(*canvas, {0, -720}, {900, 60}, "rect", kInk);
    Text& words = Place(*canvas, "Words", {0, 560}, {900, 160}).AddComponent<Text>();
    words.SetText("Level 42");
    words.SetFontSize(90);
    words.SetColor(kInk);

    // The scene stays untouched between the two frames and only the SetSimpleShapes switch
    // changes, so any differing byte comes from the choice of program. The switch is turned back
    // on before the assertions, which may leave the test early.
    Render();
    const std::vector<uint8_t> small = renderer->ReadPixels();
    renderer->SetSimpleShapes(false);
    Render();
    const std::vector<uint8_t> full = renderer->ReadPixels();
    renderer->SetSimpleShapes(true);
    // Equal sizes keep full[i] in range below, and the check for emptiness stops a comparison of
    // no bytes at all from passing.
    ASSERT_EQ(small.size(), full.size());
    ASSERT_FALSE(small.empty());
    size_t differ = 0;
    // Each unequal byte adds 1, so this counts colour channels rather than pixels, and there is no
    // tolerance.
    for (size_t i = 0; i < small.size(); ++i) differ += small[i] != full[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(UiRenderTest, ACanvasGroupFadesEverythingBelowIt) {
    // The group sits on the parent and the picture on its child, so the fade has to come down the
    // tree to be seen.
    Node& panel = Place(*canvas, "Panel", {0, 0}, {600, 600});
    auto& group = panel.AddComponent<CanvasGroup>();
    Picture(panel, {0, 0}, {400, 400}, "rect", kPurple);
    for (float alpha : {1.f, 0.5f, 0.f}) {
        group.SetAlpha(alpha);
        Render();
        // The expected colour is a straight mix of the channel values: at alpha 0.5 red is 1 +
        // (0.635 - 1) * 0.5 = 0.8175, or 208. Alpha 0 leaves exactly the ground colour, and alpha
        // 1 gives the full purple.
        Color expected{GroundColor.r + (kPurple.r - GroundColor.r) * alpha,
                       GroundColor.g + (kPurple.g - GroundColor.g) * alpha,
                       GroundColor.b + (kPurple.b - GroundColor.b) * alpha, 1};
        EXPECT_LE(Distance(At({0, 0}), ToRgb(expected)), 3) << alpha;
    }
}

TEST_F(UiRenderTest, AMaskClipsWhatLiesOutsideIt) {
    Node& mask = Place(*canvas, "Mask", {0, 0}, {400, 400});
    mask.AddComponent<RectMask2D>();
    // The mask covers x -200 to 200 and this child picture 0 to 400. So x = 100 lies in both and
    // stays green, while x = 300 lies in the picture but outside the mask.
    Picture(mask, {200, 0}, {400, 200}, "rect", kGreen);
    Render();
    EXPECT_LE(Distance(At({100, 0}), ToRgb(kGreen)), 3);
    EXPECT_LE(Distance(At({300, 0}), ToRgb(GroundColor)), 3);
}

TEST_F(UiRenderTest, HigherCanvasesDrawOverLowerOnesWhateverTheirOrderOfMaking) {
    Node& top = MakeCanvas("Top", 5);
    Picture(top, {0, 0}, {300, 300}, "rect", kPurple);
    Picture(*canvas, {0, 0}, {300, 300}, "rect", kGreen);
    Render();
    EXPECT_LE(Distance(At({0, 0}), ToRgb(kPurple)), 3);
    // Top was made after the base canvas, so the first check would also pass if the order of
    // making decided. Moving it below the base canvas's 0 rules that out, and shows that a change
    // made after a frame has been drawn takes effect.
    top.GetComponent<Canvas>()->SetSortOrder(-5);
    Render();
    EXPECT_LE(Distance(At({0, 0}), ToRgb(kGreen)), 3);
}

TEST_F(UiRenderTest, AFilledImageShowsItsShareFromItsOrigin) {
    Image& img = Picture(*canvas, {0, 0}, {400, 400}, "rect", kGreen);
    img.SetType(ImageType::Filled);
    // The image runs from -200 to 200 on both axes. A horizontal half from origin 0 covers x -200
    // to 0, and from origin 1 the other half; a vertical quarter covers y -200 to -100, so -170
    // shows and 0 does not. Three quarters clockwise from the top leave just the upper left empty.
    const struct {
        FillMethod method;
        int origin;
        float amount;
        Vector2 shown, hidden;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {FillMethod::Horizontal, 1, 0.5f, {100, 0}, {-100, 0}},
        {FillMethod::Vertical, 0, 0.25f, {0, -170}, {0, 0}},
        // Clockwise from the top: the first quarter is the upper right.
        {FillMethod::Radial360, 2, 0.25f, {100, 100}, {-100, 100}},
        {FillMethod::Radial360, 2, 0.75f, {-100, -100}, {-100, 100}},
    };
    // One image serves all the cases, so method, origin and amount are each set every time and
    // nothing carries over from the case before.
    for (const auto& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        Render();
        EXPECT_LE(Distance(At(c.shown), ToRgb(kGreen)), 3)
            << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_LE(Distance(At(c.hidden), ToRgb(GroundColor)), 3)
            << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(UiRenderTest, LabelsDrawTheirTextInsideTheirRectangleLatinAndChinese) {
    // The rectangle runs from x -300 to 300, and its alignment decides which part may hold ink.
    // "Go" aligned right must stay within 100 to 300, so ink in the wrong part of the label's own
    // rectangle also counts as outside.
    const struct {
        const char* text;
        TextAnchor anchor;
        float inkFrom, inkTo;  // x range of the rectangle that must carry ink
    } cases[] = {
        {"Level 12", TextAnchor::MiddleCenter, -150, 150},
        {"关卡完成", TextAnchor::MiddleCenter, -200, 200},
        {"Go", TextAnchor::MiddleRight, 100, 300},
        {"Go", TextAnchor::MiddleLeft, -300, -100},
    };
    for (const auto& c : cases) {
        Text& label = Place(*canvas, "Label", {0, 0}, {600, 160}).AddComponent<Text>();
        label.SetText(c.text);
        label.SetFontSize(96);
        label.SetColor(kInk);
        label.SetAlignment(c.anchor);
        Render();
        int inside = 0, outside = 0;
        // Four reference units are one pixel on the test screen, so this visits every pixel column
        // and row across the label: 151 by 41 samples. The tolerance of 40 lets in slightly
        // blended ink, yet stays far from the ground, which differs from the ink by 217.
        for (float x = -300; x <= 300; x += 4)
            for (float y = -80; y <= 80; y += 4)
                if (Distance(At({x, y}), ToRgb(kInk)) < 40) {
                    if (x >= c.inkFrom && x <= c.inkTo)
                        ++inside;
                    else
                        ++outside;
                }
        // The label ends at y -80 and 80, so these two rows lie well clear of it and ink found
        // there has spilled out.
        for (float y : {-200.f, 200.f})
            for (float x = -300; x <= 300; x += 8)
                if (Distance(At({x, y}), ToRgb(kInk)) < 40) ++outside;
        EXPECT_GT(inside, 20) << c.text;
        EXPECT_EQ(outside, 0) << c.text;
        // Every label is placed at the same spot, so one left behind would add its ink to the next
        // count.
        world->Destroy(&label.node());
        world->StepFrame();
    }
}

TEST_F(UiRenderTest, ARawImageShowsWhatItsRenderTextureCameraSees) {
    // A preview camera far off the board looks at one purple piece.
    Node& camNode = world->CreateNode("Preview Camera");
    // At x = 100 the preview piece is far outside the main view, which reaches about 2.8 units to
    // each side, and beyond the ground, which ends at x = 30. So the piece reaches the screen only
    // through the texture, and nothing fills the space around it there.
    camNode.SetPosition({100, 0, -10});
    auto& cam = camNode.AddComponent<Camera>();
    cam.orthographicSize = 1;
    auto& rt = camNode.AddComponent<RenderTexture>();
    rt.textureName = "preview";
    rt.width = rt.height = 128;
    AddPiece("Preview Piece", FlatSquare(1.f, -0.1f), std::make_shared<Material>("P", kPurple),
             {100, 0, 0});
    // The preview camera sees 2 units of height across these 400, so the piece of side 1 covers
    // about 100 each way from the centre. The probe at (180, 180) therefore falls outside it.
    Node& n = Place(*canvas, "Preview", {0, 0}, {400, 400});
    n.AddComponent<RawImage>().SetTexture("preview");
    Render();
    EXPECT_LE(Distance(At({0, 0}), ToRgb(kPurple)), 4);
    // The texture is see-through around the piece, so the board shows.
    EXPECT_LE(Distance(At({180, 180}), ToRgb(GroundColor)), 4);
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 1);
}

TEST_F(UiRenderTest, AStillRenderTextureIsDrawnOnceAndKeptUntilAskedAgain) {
    // A shop thumbnail: filmed once, shown every frame after.
    Node& camNode = world->CreateNode("Thumbnail Camera");
    camNode.SetPosition({100, 0, -10});
    camNode.AddComponent<Camera>().orthographicSize = 1;
    auto& rt = camNode.AddComponent<RenderTexture>();
    rt.textureName = "thumb";
    rt.width = rt.height = 64;
    rt.still = true;
    auto& piece = AddPiece("Thumbnail Piece", FlatSquare(1.f, -0.1f),
                           std::make_shared<Material>("P", kPurple), {100, 0, 0});
    Node& n = Place(*canvas, "Thumbnail", {0, 0}, {400, 400});
    n.AddComponent<RawImage>().SetTexture("thumb");
    Render();
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 1);
    EXPECT_LE(Distance(At({0, 0}), ToRgb(kPurple)), 4);

    // The piece goes away, but the still keeps showing it...
    piece.SetActive(false);
    // The statistics checked next describe the last of these three frames, by which time the still
    // is at rest.
    for (int i = 0; i < 3; ++i) Render();
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 0);
    EXPECT_LE(Distance(At({0, 0}), ToRgb(kPurple)), 4);
    // ...until it is drawn again, or made at another size.
    rt.Redraw();
    // The piece is inactive by now, so the new picture is empty and the board shows through where
    // the purple was.
    Render();
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 1);
    EXPECT_LE(Distance(At({0, 0}), ToRgb(GroundColor)), 4);
    // A new size calls for one new drawing without Redraw(); the second frame after it must again
    // draw none.
    rt.width = 32;
    Render();
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 1);
    Render();
    EXPECT_EQ(renderer->lastFrameStats().renderTextures, 0);
}

TEST_F(UiRenderTest, ABatchOfStillsIsSpreadOverAFewFrames) {
    std::vector<RenderTexture*> stills;
    for (int i = 0; i < 5; ++i) {
        Node& camNode = world->CreateNode("Still " + std::to_string(i));
        // The cameras stand 10 units apart and each has its own texture name, so the five stills
        // are separate pieces of work.
        camNode.SetPosition({100.f + 10.f * static_cast<float>(i), 0, -10});
        camNode.AddComponent<Camera>().orthographicSize = 1;
        auto& rt = camNode.AddComponent<RenderTexture>();
        rt.textureName = "still" + std::to_string(i);
        rt.width = rt.height = 32;
        rt.still = true;
        stills.push_back(&rt);
    }
    std::vector<int> perFrame;
    for (int f = 0; f < 4; ++f) {
        Render();
        perFrame.push_back(renderer->lastFrameStats().renderTextures);
    }
    // Two stills are drawn in a frame at most: five need three frames, 2 + 2 + 1, and the fourth
    // has none left to draw.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 2, 1, 0}));
}

}  // namespace
}  // namespace tanglo::rendertest
