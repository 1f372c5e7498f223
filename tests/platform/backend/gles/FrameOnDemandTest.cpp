// A frame that would look like the last one is not drawn again, and every
// kind of visible change does draw: the window can rest while nothing moves
// and never shows a stale picture.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo::rendertest {
namespace {

// Builds one scene with a mesh piece, a sprite, a line, an image and a text, then checks after
// each step whether the renderer drew. Tests change the scene through the pointers kept by SetUp,
// step the world and ask Draws again. The first draw settles the new scene, and the answers after
// it are measured against that picture. The window test goes further and compares whole pixel
// buffers, to show that a frame drawn in part equals one drawn in full.
class FrameOnDemandTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base's SetUp returns from that function alone, so without this check the
        // code below would run on a fixture that was not set up.
        if (IsSkipped()) return;
        piece = &AddPiece("Box", Box(1.f, 0.2f), material, {0, 0, 0});
        Node& s = world->CreateNode("Sprite");
        s.SetPosition({1.5f, 2, -0.1f});
        sprite = &s.AddComponent<SpriteRenderer>();
        sprite->sprite = "ring";
        Node& l = world->CreateNode("Line");
        line = &l.AddComponent<LineRenderer>();
        line->SetPositions({{-2, -1, -0.1f}, {2, -1, -0.1f}});
        line->startWidth = line->endWidth = 0.2f;
        Node& c = world->CreateNode("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<CanvasScaler>();
        image = &Place(c, {0, 600}, {300, 200}).AddComponent<Image>();
        image->SetShape("roundedRect");
        label = &Place(c, {0, -600}, {600, 160}).AddComponent<Text>();
        label->SetText("Level 4");
        label->SetFontSize(60);
    }
    // Adds a child whose first three layout pairs are fixed, so widgets differ just in pos and
    // size.
    Node& Place(Node& parent, Vector2 pos, Vector2 size) {
        Node& n = parent.CreateChild("Widget");
        RectTransform::Ensure(n).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return n;
    }
    // RenderFrameIfChanged returns true for a frame it left undrawn too; false means an error.
    // Whether anything was drawn comes from drewLastFrame, so the two are checked apart.
    bool Draws() {
        EXPECT_TRUE(renderer->RenderFrameIfChanged()) << renderer->frameError();
        return renderer->drewLastFrame();
    }

    // Shared with the box's renderer, so a test can recolour the piece by changing this object in
    // place.
    MaterialPtr material = std::make_shared<Material>("Piece", Color{1.f, 0.2f, 0.2f, 1.f});
    // The pointers from here down do not own what they point at, and stay null when SetUp stops at
    // a skip.
    Node* piece = nullptr;
    SpriteRenderer* sprite = nullptr;
    LineRenderer* line = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(FrameOnDemandTest, AnUnchangedFrameKeepsThePictureWithoutDrawing) {
    EXPECT_TRUE(Draws());
    Rgb before = PixelAt(Width / 2, Height / 2);
    for (int i = 0; i < 3; ++i) {
        // Stepping the world without touching the scene shows that a new frame by itself does not
        // count as a change.
        world->StepFrame();
        EXPECT_FALSE(Draws()) << "frame " << i;
    }
    EXPECT_EQ(renderer->frameWidth(), Width);
    EXPECT_EQ(PixelAt(Width / 2, Height / 2), before);
    // RenderFrame, as screenshots use it, always draws.
    EXPECT_TRUE(renderer->RenderFrame());
    EXPECT_TRUE(renderer->drewLastFrame());
    // Nothing in the scene changes here, so the draw that follows comes from Invalidate alone.
    renderer->Invalidate();
    EXPECT_TRUE(Draws());
}

// The cases run in order on one scene, and each starts from what the earlier ones left: the piece
// is shown after being hidden, and the bands grow from 2 to 2.5. A new or moved case must really
// differ from the state before it, or no draw will follow.
TEST_F(FrameOnDemandTest, EveryVisibleChangeDrawsOnce) {
    // Held so that a later case can move a vertex inside the same mesh, which the renderer must
    // notice although the piece still uses the same object.
    auto mesh = piece->GetComponent<MeshFilter>()->mesh();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"piece moved",
         [&] {
             piece->SetPosition({0.3f, 0, 0});
         }},
        {"piece scaled",
         [&] {
             piece->SetLocalScale({1.2f, 1.2f, 1});
         }},
        {"piece hidden", [&] { piece->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"piece shown", [&] { piece->GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"material colour",
         [&] {
             material->SetColor({0.2f, 0.4f, 1.f, 1.f});
         }},
        {"material metal", [&] { material->SetFloat("_Metallic", 0.5f); }},
        {"material gloss", [&] { material->SetFloat("_Glossiness", 0.2f); }},
        {"see-through",
         [&] {
             // Only alpha differs from the colour case above, 1 to 0.5, so transparency has to
             // count as a change by itself.
             material->SetColor({0.2f, 0.4f, 1.f, 0.5f});
         }},
        {"mesh rebuilt in place", [&] { mesh->vertices[0].x -= 0.2f; }},
        // The warning hatch and the bands stand still: shown, they draw
        // once and then let the window rest like any other still piece.
        {"warning hatch", [&] { piece->GetComponent<MeshRenderer>()->overlay.hatch = true; }},
        {"bands",
         [&] {
             // A reference, so the edits reach the component's own overlay and not a copy.
             auto& o = piece->GetComponent<MeshRenderer>()->overlay;
             o.bands = 0b101;
             o.length = 2;
         }},
        {"bands grown", [&] { piece->GetComponent<MeshRenderer>()->overlay.length = 2.5f; }},
        {"warning lifted", [&] { piece->GetComponent<MeshRenderer>()->overlay.hatch = false; }},
        {"ground colour",
         [&] {
             groundMaterial->SetColor({0.8f, 0.9f, 0.85f, 1.f});
         }},
        {"camera moved",
         [&] {
             camera->node().SetLocalPosition({0.5f, 0, -10});
         }},
        {"camera zoomed", [&] { camera->orthographicSize = 6; }},
        {"sprite colour",
         [&] {
             sprite->color = {0.1f, 0.8f, 0.3f, 1.f};
         }},
        {"sprite moved",
         [&] {
             sprite->node().SetPosition({1, 2, -0.1f});
         }},
        {"sprite shape", [&] { sprite->sprite = "circle"; }},
        {"line moved",
         [&] {
             // Just the first point's y moves, from -1 to -1.5; the other end stays.
             line->SetPositions({{-2, -1.5f, -0.1f}, {2, -1, -0.1f}});
         }},
        {"line width", [&] { line->endWidth = 0.4f; }},
        {"image colour",
         [&] {
             image->SetColor({0.3f, 0.3f, 0.9f, 1.f});
         }},
        {"image fill",
         [&] {
             // Type and amount both change before the frame is asked for, and together cost one
             // draw.
             image->SetType(ImageType::Filled);
             image->SetFillAmount(0.5f);
         }},
        {"image moved",
         [&] {
             // Repeats the layout from SetUp with x going from 0 to 100, so position is all that
             // changes.
             RectTransform::Ensure(image->node())
                 .Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 600}, {300, 200});
         }},
        {"text changed", [&] { label->SetText("Level 5"); }},
        {"text new glyphs", [&] { label->SetText("Niveau 5 \u00e9"); }},
        {"text colour",
         [&] {
             label->SetColor({0.9f, 0.9f, 0.2f, 1.f});
         }},
        {"screen resized", [&] { Screen::SetResolution(Width, Height + 40); }},
    };
    // Uses up the draw owed to the new scene; otherwise the first case would pass whatever its
    // change did.
    EXPECT_TRUE(Draws());
    for (const auto& c : cases) {
        c.change();
        world->StepFrame();
        EXPECT_TRUE(Draws()) << c.what;
        // A second step with no change catches a renderer that still counts the old change as new
        // and would go on drawing.
        world->StepFrame();
        EXPECT_FALSE(Draws()) << c.what << ", the frame after";
    }
}

TEST_F(FrameOnDemandTest, AWindowRedrawsOnlyTheUiOverAStillBoardAndLooksTheSame) {
    // A framebuffer of the test's own stands for the window.
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // The same size as the screen, so buffers read from the window and from offscreen match pixel
    // for pixel.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Unbound again, so the renderer reaches this framebuffer through SetWindowFramebuffer and not
    // through a leftover binding.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Puts the renderer back when the test ends, also when a later ASSERT returns early. The
    // destructor first turns the renderer away from the framebuffer and then deletes it, so it is
    // not left with a deleted name.
    struct Restore {
        Renderer* r;
        GLuint fbo, color;
        ~Restore() {
            r->SetOutput(Renderer::Output::Offscreen);
            r->SetWindowFramebuffer(0);
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
        }
    } restore{renderer, fbo, color};
    renderer->SetOutput(Renderer::Output::Window);
    renderer->SetWindowFramebuffer(fbo);

    EXPECT_TRUE(Draws());
    // The first window frame has no earlier board picture to keep.
    EXPECT_FALSE(renderer->keptBoardLastFrame());
    // The second colour has alpha 0.6, so what lies under the image shows through. Remains of the
    // earlier UI in the kept board would then appear in the comparison.
    const Color colours[] = {{0.3f, 0.3f, 0.9f, 1.f}, {0.9f, 0.8f, 0.1f, 0.6f}};
    for (const Color& c : colours) {
        image->SetColor(c);
        // The label grows each round, "Level 44" then "Level 444", so the text changes along with
        // the image.
        label->SetText(label->text() + "4");
        EXPECT_TRUE(Draws());
        EXPECT_TRUE(renderer->keptBoardLastFrame()) << "only the UI changed";
        auto kept = renderer->ReadPixels();
        // Forces the same scene to be drawn in full, so the two buffers can differ only through
        // the way they were drawn.
        renderer->Invalidate();
        EXPECT_TRUE(Draws());
        EXPECT_FALSE(renderer->keptBoardLastFrame()) << "an invalidated window draws everything";
        auto full = renderer->ReadPixels();
        ASSERT_EQ(kept.size(), full.size());
        EXPECT_TRUE(kept == full) << "the kept board under the new UI is the full frame";
    }
    material->SetColor({0.2f, 0.4f, 1.f, 1.f});
    // Changed together with the board's material: a UI change must not hide that the board needs
    // drawing too.
    image->SetColor({0.9f, 0.3f, 0.3f, 1.f});
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(renderer->keptBoardLastFrame()) << "the board changed too";
    auto window = renderer->ReadPixels();

    // Offscreen the UI is drawn onto the board picture itself: nothing is
    // kept, and the picture is the window's to the last pixel (the board
    // reaches the window through a copy of its own).
    renderer->SetOutput(Renderer::Output::Offscreen);
    // The scene is the same as in the window frame, so it is the switch of output that calls for
    // this draw.
    EXPECT_TRUE(Draws());
    auto offscreen = renderer->ReadPixels();
    ASSERT_EQ(window.size(), offscreen.size());
    EXPECT_TRUE(window == offscreen) << "the window shows the frame drawn offscreen";
    image->SetColor({0.3f, 0.9f, 0.3f, 1.f});
    EXPECT_TRUE(Draws());
    EXPECT_FALSE(renderer->keptBoardLastFrame());
}

}  // namespace
}  // namespace tanglo::rendertest
