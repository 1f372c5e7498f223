// The renderer offscreen: what lands on which pixel for the board's meshes,
// materials, textures, shadows, sprites and lines.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"

namespace tanglo::rendertest {
namespace {

using RendererTest = RenderFixture;

const Color kRed{1.f, 0.165f, 0.239f, 1.f};
const Color kBlue{0.118f, 0.565f, 1.f, 1.f};

MaterialPtr Plain(const Color& c) {
    return std::make_shared<Material>("Plain", c);
}

TEST_F(RendererTest, GroundShowsItsStageColourWithAndWithoutMetal) {
    const struct {
        Color color;
        float metallic;
    } stages[] = {
        {{1.f, 0.91f, 0.804f, 1}, 0.f},      // FFE8CD
        {{0.8f, 0.906f, 0.859f, 1}, 0.45f},  // CCE7DB
        {{0.518f, 0.725f, 0.839f, 1}, 0.45f},
    };
    for (const auto& s : stages) {
        // The theme changes the shared material; the ground must follow.
        groundMaterial->SetColor(s.color);
        groundMaterial->SetFloat("_Metallic", s.metallic);
        EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(s.color)), 2) << s.metallic;
    }
}

TEST_F(RendererTest, PiecesShowTheirColourWhereTheCameraPutsThem) {
    const Vector2 places[] = {{0, 0}, {1.5f, 3}, {-2, -3.5f}, {2.2f, -4.2f}};
    for (Vector2 p : places) {
        Node& n = AddPiece("Box", Box(0.6f, 0.2f), Plain(kRed), {p.x, p.y, 0});
        Render();
        auto at = [&](Vector2 w) {
            Vector3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
            return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        Rgb px = at(p);
        EXPECT_TRUE(SameHue(px, ToRgb(kRed)))
            << p.x << ", " << p.y << ": " << ::testing::PrintToString(px);
        // The corners of the view lie in the vignette's shade.
        EXPECT_LE(Distance(px, ToRgb(kRed)), 24) << p.x << ", " << p.y;
        // Up and to the left lies no shadow, only the ground.
        EXPECT_LE(Distance(at(p + Vector2(-0.5f, 0.5f)), ToRgb(GroundColor)), 14) << p.x;
        world->Destroy(&n);
        world->StepFrame();
    }
}

TEST_F(RendererTest, TheNearerPieceCoversTheFartherWhicheverWasMadeFirst) {
    for (bool nearFirst : {true, false}) {
        std::vector<Node*> made;
        auto addNear = [&] {
            made.push_back(&AddPiece("Near", Box(1, 0.1f), Plain(kBlue), {0, 0, -0.5f}));
        };
        auto addFar = [&] {
            made.push_back(&AddPiece("Far", Box(1, 0.1f), Plain(kRed), {0, 0, 0}));
        };
        if (nearFirst)
            addNear(), addFar();
        else
            addFar(), addNear();
        EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(kBlue)), 10) << nearFirst;
        for (Node* n : made) world->Destroy(n);
        world->StepFrame();
    }
}

TEST_F(RendererTest, TextureTilingAndOffsetPlaceTheRopeStripes) {
    auto rope = std::make_shared<Material>("Rope", Color::White());
    rope->SetMainTexture(TextureLibrary::Rope);
    AddPiece("Strip", FlatSquare(4.f), rope, {0, 0, 0});
    // Along the middle (u = 0.5), v runs 0..1 over y = -2..2; the stripe
    // texture adds a quarter of u to v.
    const struct {
        Vector2 scale, offset;
    } cases[] = {{{1, 1}, {0, 0}}, {{1, 2}, {0, 0.25f}}, {{1, 2}, {0, 0.75f}}, {{1, 10}, {1, -10}}};
    for (const auto& c : cases) {
        rope->SetMainTextureScale(c.scale);
        rope->SetMainTextureOffset(c.offset);
        Render();
        for (float y : {-1.6f, -0.9f, -0.3f, 0.2f, 0.7f, 1.3f}) {
            float v = (y + 2.f) / 4.f;
            float tv = v * c.scale.y + c.offset.y;
            float tu = 0.5f * c.scale.x + c.offset.x;
            float expected = TextureLibrary::RopeStripe(tv + 0.25f * (tu - std::floor(tu)));
            Vector3 s = camera->WorldToScreenPoint({0, y, 0});
            Rgb px = PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
            // The sampler filters; at 10 repeats over the strip a texel is
            // wide, so allow for the blend with the neighbours.
            EXPECT_NEAR(px.g / 255.f, expected, c.scale.y > 5 ? 0.09f : 0.04f)
                << "scale " << c.scale.y << " offset " << c.offset.y << " y " << y;
        }
    }
}

TEST_F(RendererTest, APieceThrowsItsShadowDownAndRightOntoTheGround) {
    AddPiece("Box", Box(1.f, 0.3f), Plain(kRed), {0, 0, 0});
    Rgb groundPx = ToRgb(GroundColor);
    Rgb below = PixelAtWorld({0.56f, -0.56f, 0});
    Rgb above = PixelAtWorld({-0.56f, 0.56f, 0});
    EXPECT_LE(Distance(above, groundPx), 3);
    EXPECT_LT(below.r + below.g + below.b, groundPx.r + groundPx.g + groundPx.b - 60);
    // Without the ground there is nothing to throw it on.
    ground->SetEnabled(false);
    Render();
    EXPECT_EQ(renderer->lastFrameStats().shadows, 0);
}

TEST_F(RendererTest, AMeshRefilledInPlaceIsDrawnAnew) {
    auto mesh = FlatSquare(1.f, -0.1f);
    AddPiece("Moving", mesh, Plain(kBlue), {0, 0, 0});
    EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(kBlue)), 10);
    // The rope tube refills one mesh object while it is dragged.
    for (Vector3& v : mesh->vertices) v.x += 2.f;
    mesh->RecalculateBounds();
    EXPECT_LE(Distance(PixelAtWorld({2, 0, 0}), ToRgb(kBlue)), 10);
    EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(GroundColor)), 3);
}

TEST_F(RendererTest, ARingSpriteShowsItsColourOnTheRingOnly) {
    Node& n = world->CreateNode("Ring");
    n.SetPosition({0, 0, -0.1f});
    n.SetLocalScale({2, 2, 1});
    auto& sprite = n.AddComponent<SpriteRenderer>();
    sprite.sprite = "ring";
    sprite.color = kBlue;
    // A unit sprite scaled by 2: the ring runs just inside radius 1.
    EXPECT_LE(Distance(PixelAtWorld({0.97f, 0, 0}), ToRgb(kBlue)), 12);
    EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(GroundColor)), 3);
    EXPECT_LE(Distance(PixelAtWorld({0, 1.3f, 0}), ToRgb(GroundColor)), 3);
    sprite.SetEnabled(false);
    EXPECT_LE(Distance(PixelAtWorld({0.97f, 0, 0}), ToRgb(GroundColor)), 3);
    EXPECT_EQ(renderer->lastFrameStats().sprites, 0);
}

TEST_F(RendererTest, ALineRendererDrawsABandBetweenItsPoints) {
    Node& n = world->CreateNode("Line");
    auto& line = n.AddComponent<LineRenderer>();
    line.SetPositions({{-2, -1, -0.1f}, {2, -1, -0.1f}, {2, 2, -0.1f}});
    line.startWidth = line.endWidth = 0.3f;
    line.startColor = line.endColor = kBlue;
    EXPECT_LE(Distance(PixelAtWorld({0, -1, 0}), ToRgb(kBlue)), 10);
    EXPECT_LE(Distance(PixelAtWorld({2, 1, 0}), ToRgb(kBlue)), 10);
    EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(GroundColor)), 3);
    // Points in the node's space follow the node.
    line.useWorldSpace = false;
    n.SetPosition({0, 2, 0});
    EXPECT_LE(Distance(PixelAtWorld({0, 1, 0}), ToRgb(kBlue)), 10);
    EXPECT_LE(Distance(PixelAtWorld({0, -1, 0}), ToRgb(GroundColor)), 3);
}

TEST_F(RendererTest, AnUnknownTextureDrawsThePlainColour) {
    auto m = std::make_shared<Material>("Odd", kRed);
    m->SetMainTexture("no-such-texture");
    AddPiece("Box", FlatSquare(1.f, -0.1f), m, {0, 0, 0});
    EXPECT_LE(Distance(PixelAtWorld({0, 0, 0}), ToRgb(kRed)), 8);
}

}  // namespace
}  // namespace tanglo::rendertest
