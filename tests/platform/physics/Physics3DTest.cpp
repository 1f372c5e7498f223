/*
 * Checks 3D bounds arithmetic, the world bounds of box colliders under their node's transform, and
 * ray casts against those boxes. The fixture owns a World, and its Box helper adds a node with a
 * collider; the static Physics3D::Raycast then finds the nearest live box that the mask lets
 * through. Expected values follow from box centres, sizes and transforms. The liveness cases
 * depend on the order of their steps, since each starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/Physics3DWorld.h"

using namespace tanglo;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Bounds, MinMaxContainsInclusive) {
    // The second argument is the full size, not the half size: 1 ± 2 / 2 gives x from 0 to 2.
    Bounds b({1, 2, 3}, {2, 4, 6});
    ExpectNear(b.min(), {0, 0, 0});
    ExpectNear(b.max(), {2, 4, 6});
    ExpectNear(b.size(), {2, 4, 6});
    const struct {
        Vector3 p;
        bool expect;
    } cases[] = {
        {{1, 2, 3}, true},      {{0, 0, 0}, true},       {{2, 4, 6}, true},     {{2, 2, 3}, true},
        {{2.01f, 2, 3}, false}, {{1, 2, -0.01f}, false}, {{1, 4.5f, 3}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(b.Contains(c.p), c.expect) << c.p.x << "," << c.p.y << "," << c.p.z;
    // Moves just the sides that have to move: x min goes from 0 to -1 and y max from 4 to 5, while
    // z = 3 is already inside.
    b.Encapsulate({-1, 5, 3});
    ExpectNear(b.min(), {-1, 0, 0});
    ExpectNear(b.max(), {2, 5, 6});
    // A centre of 3 with size 2 starts at x = 2, exactly on this box's max, and sharing a face
    // counts. At 3.5 it starts at 2.5, leaving a gap.
    EXPECT_TRUE(b.Intersects(Bounds({3, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
}

struct Board3D : ::testing::Test {
    World world;
    // Adds a node with the given transform and a box centred on it. The size is local, so the
    // node's scale multiplies it. The layer must be a name from the layer table, because an
    // unknown one gives -1.
    BoxCollider& Box(const std::string& name, Vector3 pos, Vector3 size, const char* layer,
                     Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1}) {
        Node& n = world.CreateNode(name);
        n.SetLocalPosition(pos);
        n.SetLocalEulerAngles(euler);
        n.SetLocalScale(scale);
        n.SetLayer(LayerMask::NameToLayer(layer));
        return n.AddComponent<BoxCollider>(Vector3(0.f), size);
    }
};

TEST_F(Board3D, BoundsFollowTheNode) {
    // clang-format off
    const struct {
        const char* what;
        Vector3 center, size, pos, euler, scale;
        Vector3 min, max;
    } cases[] = {
        {"plain", {0, 0, 0}, {2, 4, 6}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, -1, -2}, {2, 3, 4}},
        {"local centre", {1, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, -1, -1}, {2, 1, 1}},
        {"scaled", {1, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {0, -1, -1}, {4, 1, 1}},
        {"turned 90 about z", {0, 0, 0}, {2, 1, 1}, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"turned 45 about z", {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {-1.41421f, -1.41421f, -1}, {1.41421f, 1.41421f, 1}},
        {"negative size", {0, 0, 0}, {-2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-1, -1, -1}, {1, 1, 1}},
    };
    // clang-format on
    for (auto& c : cases) {
        BoxCollider& b = Box(c.what, c.pos, c.size, "Default", c.euler, c.scale);
        // Set after the collider was added, so bounds() has to use the present value. Scale
        // applies to the centre as well as the size: in the "scaled" row the centre moves to 2 and
        // the half width becomes 2, giving x from 0 to 4. The box turned by 45 degrees reaches its
        // half diagonal, sqrt(2).
        b.center = c.center;
        SCOPED_TRACE(c.what);
        ExpectNear(b.bounds().min(), c.min);
        ExpectNear(b.bounds().max(), c.max);
    }
}

TEST_F(Board3D, SocketAreaContainsTheKnobIncludingItsDepth) {
    BoxCollider& socket = Box("socket", {2, 3, -0.5f}, {1, 1, 1}, "Default");
    // The socket spans z from -1 to 0, so this point is right on the front face and still counts
    // as inside.
    EXPECT_TRUE(socket.bounds().Contains({2.4f, 3.4f, -1}));
    EXPECT_FALSE(socket.bounds().Contains({2.4f, 3.4f, -1.2f}));  // too far in front
    EXPECT_FALSE(socket.bounds().Contains({2.6f, 3, -0.5f}));
}

TEST_F(Board3D, GroundRay) {
    // The ground: 20 x 20, its top face at z = 0, the board in front of it.
    Box("ground", {0, 0, 0.5f}, {20, 20, 1}, "Ground");
    Box("socket", {3, 3, -0.5f}, {1, 1, 1}, "Default");
    int ground = LayerMask::GetMask("Ground");
    // clang-format off
    const struct {
        const char* what;
        Ray ray;
        float maxDistance;
        int mask;
        bool hit;
        Vector3 point, normal;
        float distance;
    } cases[] = {
        {"straight in", Ray({1, 2, -10}, {0, 0, 1}), FLT_MAX, ground, true, {1, 2, 0}, {0, 0, -1}, 10},
        {"unnormalised direction", Ray({1, 2, -10}, {0, 0, 5}), FLT_MAX, ground, true, {1, 2, 0}, {0, 0, -1}, 10},
        {"slanted", Ray({0, 0, -4}, {3, 0, 4}), FLT_MAX, ground, true, {3, 0, 0}, {0, 0, -1}, 5},
        {"too short", Ray({1, 2, -10}, {0, 0, 1}), 9.99f, ground, false, {}, {}, 0},
        {"off the edge", Ray({11, 0, -10}, {0, 0, 1}), FLT_MAX, ground, false, {}, {}, 0},
        {"looking away", Ray({1, 2, -10}, {0, 0, -1}), FLT_MAX, ground, false, {}, {}, 0},
        {"from the side", Ray({-15, 0, 0.5f}, {1, 0, 0}), FLT_MAX, ground, true, {-10, 0, 0.5f}, {-1, 0, 0}, 5},
        {"starting inside", Ray({0, 0, 0.5f}, {0, 0, 1}), FLT_MAX, ground, true, {0, 0, 0.5f}, {0, 0, -1}, 0},
        {"the socket is nearer on every layer", Ray({3, 3, -10}, {0, 0, 1}), FLT_MAX, LayerMask::Everything, true, {3, 3, -1}, {0, 0, -1}, 9},
        {"the mask skips the socket", Ray({3, 3, -10}, {0, 0, 1}), FLT_MAX, ground, true, {3, 3, 0}, {0, 0, -1}, 10},
        {"a mask without the ground", Ray({1, 2, -10}, {0, 0, 1}), FLT_MAX, LayerMask::GetMask("Wall"), false, {}, {}, 0},
    };
    // clang-format on
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the slanted row, (0, 0, -4) plus (3, 0, 4) lands on z = 0 at (3, 0, 0), and the
        // length of (3, 0, 4) is 5. A ray starting inside reports distance 0, its own origin, and
        // a normal facing back along the ray.
        RaycastHit hit = Physics3D::Raycast(c.ray, c.maxDistance, c.mask);
        ASSERT_EQ(static_cast<bool>(hit), c.hit);
        // Rows that miss leave the point and normal empty, so there is nothing to compare.
        if (!c.hit) continue;
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

TEST_F(Board3D, TurnedAndFlatBoxes) {
    // Turned 45 about z: a ray along x meets the corner, not the bounds.
    Box("diamond", {10, 0, 0}, {2, 2, 2}, "Default", {0, 0, 45});
    RaycastHit hit = Physics3D::Raycast(Ray({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.f), 1e-4f);
    // Just above the corner the box's faces slope away; its bounds would still
    // be hit there.
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 1.3f, 0}, {1, 0, 0}), 9.f));
    hit = Physics3D::Raycast(Ray({0, 1.3f, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.f) + 1.3f, 1e-4f);
    // A ground squashed to zero depth is still hit on its plane.
    Box("flat", {0, 0, 3}, {4, 4, 4}, "Ground", {0, 0, 0}, {1, 1, 0});
    // With a z scale of 0 the node's transform has no inverse, so the ray cannot simply be carried
    // into local space by dividing by the scale.
    hit = Physics3D::Raycast(Ray({0, 0, -10}, {0, 0, 1}), FLT_MAX, LayerMask::GetMask("Ground"));
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {0, 0, 3});
}

TEST_F(Board3D, OnlyLiveBoxesAreHit) {
    BoxCollider& g = Box("ground", {0, 0, 0.5f}, {20, 20, 1}, "Ground");
    Ray down({0, 0, -10}, {0, 0, 1});
    EXPECT_TRUE(Physics3D::Raycast(down));
    g.SetEnabled(false);
    EXPECT_FALSE(Physics3D::Raycast(down));
    // Enabled again before the node is switched off, so that the next miss is due to the node
    // alone.
    g.SetEnabled(true);
    g.node().SetActive(false);
    EXPECT_FALSE(Physics3D::Raycast(down));
    g.node().SetActive(true);
    EXPECT_TRUE(Physics3D::Raycast(down));
    world.Destroy(&g.node());
    // The box is gone for queries as soon as its node is destroyed; the frame step comes after.
    EXPECT_FALSE(Physics3D::Raycast(down));
    world.StepFrame();
    EXPECT_EQ(world.Service<Physics3DWorld>().colliderCount(), 0u);
    // A zero direction goes nowhere.
    Box("ground2", {0, 0, 0.5f}, {20, 20, 1}, "Ground");
    EXPECT_FALSE(Physics3D::Raycast(Ray({0, 0, -10}, {0, 0, 0})));
}

}  // namespace
