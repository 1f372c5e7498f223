/*
 * A camera on a parent node is checked by converting points between screen, viewport and world
 * space and comparing them with values worked out by hand. Rays built from pixels are then cast at
 * a real collider, and the matrices are compared with the direct conversions. The remaining tests
 * cover how the aspect follows the screen and which camera counts as the main one. Screen size is
 * static state shared between tests, so the fixture sets it before each test and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics3D.h"
#include "platform/render/Camera.h"

using namespace tanglo;

namespace {

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The board camera: at z = -10, no rotation, half height 5, on a 1080 x 1920
// portrait screen (so half width 5 * 1080 / 1920 = 2.8125).
struct BoardCamera : ::testing::Test {
    World world;
    Camera* cam;
    BoardCamera() {
        Screen::SetResolution(1080, 1920);
        // The camera hangs under a rig so that tests can move, turn or deactivate it through its
        // parent.
        Node& rig = world.CreateNode("CameraRig");
        Node& n = world.CreateNode("Main Camera", &rig);
        n.SetLocalPosition({0, 0, -10});
        cam = &n.AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->isMain = true;
    }
    // Some tests change the static resolution, so it is restored here for whatever runs next in
    // the process.
    ~BoardCamera() override { Screen::SetResolution(1080, 1920); }
};

// Take pixel (270, 480): it is a quarter of the way across and up, so halfway from the centre to
// the left and bottom edges. That gives x = -2.8125 / 2 = -1.40625 and y = -5 / 2 = -2.5. Depth 10
// from a camera at z = -10 lands on z = 0.
TEST_F(BoardCamera, ScreenToWorldShowsXRightYUp) {
    const struct {
        Vector3 screen, world;
    } cases[] = {
        {{540, 960, 10}, {0, 0, 0}},
        {{0, 0, 10}, {-2.8125f, -5, 0}},
        {{1080, 1920, 10}, {2.8125f, 5, 0}},
        {{1080, 960, 10}, {2.8125f, 0, 0}},  // right edge is +x
        {{540, 1920, 10}, {0, 5, 0}},        // top edge is +y
        {{540, 960, 9}, {0, 0, -1}},         // z is the distance in front
        {{270, 480, 10}, {-1.40625f, -2.5f, 0}},
    };
    // Each pair is checked in both directions, so the two conversions must be exact inverses on
    // these points.
    for (auto& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {2.8125f, 5, 0});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
}

TEST_F(BoardCamera, RoundTripsUnderAMovedTurnedRig) {
    Node& rig = *world.FindNode("CameraRig");
    rig.SetLocalPosition({0, 3, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {0, 3, 0});
    rig.SetLocalEulerAngles({0, 0, 90});  // screen right now points along +y
    // The right edge is 2.8125 along the camera's own x. The quarter turn swings that onto +y, and
    // the rig's height of 3 is added.
    ExpectNear(cam->ScreenToWorldPoint({1080, 960, 10}), {0, 3 + 2.8125f, 0});
    // Depths run from 9 to 35 in front of the camera, so the perspective pass divides by a
    // positive depth for each point.
    const Vector3 points[] = {{0.3f, -1.2f, 0}, {2, 4, 0}, {-7, 1, -1}, {1, 1, 25}};
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        for (auto& p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p);
            Vector3 v = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(v), p);
        }
    }
}

TEST_F(BoardCamera, RayThroughTheCentreHitsTheGroundUnderIt) {
    Node& g = world.CreateNode("Ground");
    g.SetLayer(LayerMask::NameToLayer("Ground"));
    // The box is 1 thick and centred at z = 0.5, so its near face lies on z = 0, where the hits
    // are expected.
    g.SetLocalPosition({0, 0, 0.5f});
    g.AddComponent<BoxCollider>(Vector3(0.f), Vector3(20, 20, 1));
    int ground = LayerMask::GetMask("Ground");

    Ray centre = cam->ScreenPointToRay({540, 960});
    // Rays start on the near clip plane and not at the camera, which is why the hit distance below
    // is 10 less the near distance.
    ExpectNear(centre.origin, {0, 0, -10 + cam->nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});
    RaycastHit hit = Physics3D::Raycast(centre, FLT_MAX, ground);
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {0, 0, 0});
    EXPECT_NEAR(hit.distance, 10 - cam->nearClipPlane, 1e-4f);

    // Orthographic: every pixel's ray is parallel and lands under the pixel.
    hit = Physics3D::Raycast(cam->ScreenPointToRay({1080, 0}), FLT_MAX, ground);
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {2.8125f, -5, 0});
}

// With a square screen and a 90 degree field of view, the visible half width and half height both
// equal the depth. At depth 10 the top right corner is therefore (10, 10).
TEST_F(BoardCamera, PerspectiveRays) {
    Screen::SetResolution(1000, 1000);
    cam->orthographic = false;
    cam->fieldOfView = 90;  // half height = depth
    ExpectNear(cam->ScreenToWorldPoint({1000, 1000, 10}), {10, 10, 0});
    ExpectNear(cam->ScreenToWorldPoint({500, 500, 4}), {0, 0, -6});
    Ray r = cam->ScreenPointToRay({1000, 500});
    ExpectNear(r.direction, Normalized(Vector3(1, 0, 1)));
    // The near plane is 0.3 ahead of the camera, and the right edge at that depth is also 0.3 to
    // the side.
    ExpectNear(r.origin, {0.3f, 0, -9.7f});
    // The direction is (1, 0, 1) divided by the root of 2, so this distance advances 9.7 along
    // both x and z: 0.3 + 9.7 = 10 and -9.7 + 9.7 = 0.
    ExpectNear(r.GetPoint(std::sqrt(2.f) * 9.7f), {10, 0, 0});
}

TEST_F(BoardCamera, AspectFollowsTheScreenUnlessSet) {
    Screen::SetResolution(1920, 1080);
    EXPECT_NEAR(cam->aspect(), 1920.f / 1080.f, 1e-6f);
    ExpectNear(cam->ScreenToWorldPoint({1920, 540, 10}), {5 * 1920.f / 1080.f, 0, 0});
    // SetAspect reports whether it took the value. Zero and NaN are refused and leave the earlier
    // 2 in place until ResetAspect returns to the screen's ratio.
    EXPECT_TRUE(cam->SetAspect(2));
    EXPECT_FALSE(cam->SetAspect(0));
    EXPECT_FALSE(cam->SetAspect(NAN));
    EXPECT_EQ(cam->aspect(), 2);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 1920.f / 1080.f, 1e-6f);
    Screen::SetResolution(0, -5);  // refused down to one pixel, never a zero division
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST_F(BoardCamera, MatricesAgreeWithTheConversions) {
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -3, 0}, {-2, 4, -1}};
    for (bool ortho : {true, false}) {
        cam->orthographic = ortho;
        world.FindNode("CameraRig")->SetLocalEulerAngles({0, 0, 30});
        // The view matrix applies first, then the projection, because vectors are multiplied on
        // the right.
        Matrix4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (auto& p : points) {
            Vector4 clip = vp * Vector4(p, 1);
            // Dividing by w gives coordinates from -1 to 1, which (n + 1) / 2 maps to the
            // viewport's 0 to 1. The division matters in perspective, where w changes with depth.
            Vector3 ndc = Vector3(clip) / clip.w;
            Vector3 v = cam->WorldToViewportPoint(p);
            EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
            EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
            EXPECT_GT(ndc.z, -1);  // between the clip planes
            EXPECT_LT(ndc.z, 1);
        }
    }
}

TEST_F(BoardCamera, MainIsTheFirstLiveCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), cam);
    Node& other = world.CreateNode("Preview Camera");
    Camera& preview = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);  // not marked
    preview.isMain = true;
    EXPECT_EQ(Camera::main(), cam);  // later in scene order
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &preview);
    cam->SetEnabled(true);
    // Deactivating the parent rules the camera out although its own component is still enabled and
    // marked.
    cam->node().parent()->SetActive(false);
    EXPECT_EQ(Camera::main(), &preview);
    preview.isMain = false;
    // The first camera is still marked but its rig is inactive, so no camera qualifies and the
    // result is null.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
