// The board camera on the screens players bring: the play area and a piece
// on its edge always in view, no more ground than that needs, the camera
// following a screen that changes, and the rope's play area unchanged.
#include "game/rope/BoardCameraFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/rope/Rope3D.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace tanglo {
namespace {

TEST(BoardCameraFitTest, ThePlayAreaAndItsEdgePiecesFitEveryScreenTightly) {
    const Vector2 half = BoardCameraFit::PlayHalfExtents();
    EXPECT_NEAR(half.x, 2.7f, 1e-5f);
    EXPECT_NEAR(half.y, 4.8f, 1e-5f);
    const float reach = BoardCameraFit::PieceReach;
    const struct {
        const char* name;
        float width, height;
    } screens[] = {{"3:4", 1536, 2048},      {"9:16", 1080, 1920},  {"9:19.5", 1080, 2340},
                   {"9:21", 1080, 2520},     {"412x961", 412, 961}, {"400x1000", 400, 1000},
                   {"landscape", 1280, 720}, {"square", 800, 800}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        float aspect = s.height / s.width;
        Vector2 view = BoardCameraFit::ViewFor(aspect);
        EXPECT_NEAR(view.x / view.y, s.width / s.height, 1e-4f);
        EXPECT_GE(view.x / 2 + 1e-4f, half.x + reach);
        EXPECT_GE(view.y / 2 + 1e-4f, half.y + reach);
        // One side is exactly what is needed: no more ground than that.
        bool tight = std::abs(view.x / 2 - (half.x + reach)) < 1e-4f ||
                     std::abs(view.y / 2 - (half.y + reach)) < 1e-4f;
        EXPECT_TRUE(tight) << view.x << " x " << view.y;
    }
    // Tall phones are fitted by the width, tablets by the height.
    EXPECT_NEAR(BoardCameraFit::ViewFor(21.f / 9.f).x, 2 * (half.x + reach), 1e-4f);
    EXPECT_NEAR(BoardCameraFit::ViewFor(4.f / 3.f).y, 2 * (half.y + reach), 1e-4f);
}

TEST(BoardCameraFitTest, AnUnusableAspectFallsBackToThePhoneShape) {
    float phone = BoardCameraFit::OrthographicSizeFor(16.f / 9.f);
    for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()})
        EXPECT_FLOAT_EQ(BoardCameraFit::OrthographicSizeFor(bad), phone) << bad;
}

TEST(BoardCameraFitTest, TheCameraFollowsTheScreenAndTheRopeKeepsItsPlayArea) {
    World world;
    World::SetCurrent(&world);
    Screen::SetResolution(1080, 2520);
    Node& camNode = world.CreateNode("Main Camera");
    camNode.SetLocalPosition({0, 0, -10});
    auto& cam = camNode.AddComponent<Camera>();
    cam.isMain = true;
    camNode.AddComponent<BoardCameraFit>();
    EXPECT_FLOAT_EQ(cam.orthographicSize, BoardCameraFit::OrthographicSizeFor(2520.f / 1080.f));

    // A rope on the tall screen may not go further than on the phone the
    // boards were made for, though the view shows more ground.
    Node& ropeNode = world.CreateNode("Rope");
    auto& rope = ropeNode.AddComponent<Rope3D>();
    world.StepFrame();
    EXPECT_NEAR(rope.ScreenBounds().x, BoardCameraFit::ReferenceView().x, 1e-5f);
    EXPECT_NEAR(rope.ScreenBounds().y, BoardCameraFit::ReferenceView().y, 1e-5f);

    // The window turns: next frame the camera fits the new shape.
    Screen::SetResolution(1536, 2048);
    world.StepFrame();
    EXPECT_FLOAT_EQ(cam.orthographicSize, BoardCameraFit::OrthographicSizeFor(2048.f / 1536.f));
    Screen::SetResolution(1080, 1920);
    World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace tanglo
