/*
 * Checks how nodes combine position, rotation and scale with those of their parent, and how the
 * rotation helpers behave on their own. Each node test builds a small tree, sets local or world
 * values and reads the other side back, so both directions of the conversion are covered. Vectors
 * are compared with a small tolerance, because rotations go through float quaternions.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace tanglo;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(NodeTransform, WorldLocalRoundTripUnderRotatedScaledParent) {
    World world;
    Node& p = world.CreateNode("p");
    p.SetLocalPosition({1, 2, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    Node& c = p.CreateChild("c");
    c.SetLocalPosition({1, 0, 0});
    // Rotating +90 about z turns +x into +y; scale 2 doubles it.
    ExpectVec(c.position(), {1, 4, 0});
    // Undoes the parent's scale, rotation and offset, which brings the child back to its local
    // position.
    ExpectVec(p.InverseTransformPoint(c.position()), {1, 0, 0});
    c.SetPosition({0, 0, 5});
    ExpectVec(c.position(), {0, 0, 5});
    c.SetRotation(QuaternionEuler({0, 0, 30}));
    ExpectVec(c.eulerAngles(), {0, 0, 30});
    // A world angle of 30 under a parent turned by 90 leaves -60 locally, which is reported as
    // 300.
    ExpectVec(c.localEulerAngles(), {0, 0, 300});
}

TEST(NodeTransform, EulerRoundTrips) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 0, 180}, {45, 0, 0}, {0, 270, 0}, {80, 10, 350}};
    for (auto& e : cases) {
        Vector3 back = EulerAngles(QuaternionEuler(e));
        Quaternion q1 = QuaternionEuler(e), q2 = QuaternionEuler(back);
        // Different angle triples can name the same rotation, so the quaternions are compared. q
        // and -q are also the same rotation, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(NodeTransform, SetParentKeepsWorldPlacement) {
    World world;
    Node& a = world.CreateNode("a");
    a.SetLocalPosition({3, 0, 0});
    a.SetLocalEulerAngles({0, 0, 180});
    Node& b = world.CreateNode("b");
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&a);
    ExpectVec(b.position(), {1, 1, 0});
    // From a at (3, 0) the point (1, 1) lies at (-2, 1); undoing the half turn gives (2, -1).
    ExpectVec(b.localPosition(), {2, -1, 0});
    EXPECT_EQ(b.Path(), "a/b");
    EXPECT_EQ(world.FindNode("a/b"), &b);
    // With false the local values are kept in place of the world ones, so the node jumps to (2,
    // -1, 0).
    b.SetParent(nullptr, false);
    ExpectVec(b.position(), {2, -1, 0});
}

TEST(NodeTransform, LookRotationPointsForwardAlongTheVector) {
    Quaternion q = LookRotation({1, 0, 0});
    ExpectVec(q * Vector3(0, 0, 1), {1, 0, 0});
    ExpectVec(q * Vector3(0, 1, 0), {0, 1, 0});
    // A zero vector has no direction; the result leaves the forward axis where it was instead of
    // giving NaN.
    Quaternion id = LookRotation({0, 0, 0});
    ExpectVec(id * Vector3(0, 0, 1), {0, 0, 1});
}

}  // namespace
