/*
 * Checks the knob meshes as plain geometry, then as a player sees them. The first test builds a
 * mesh for each shape name and proves its indices valid before measuring reach, normals, enclosed
 * volume and winding. The second compares pointers from the lookup by name, and the last turns the
 * looked-up meshes by each loaded skin's angle and measures their outline in x and y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/rewards/SkinManager.h"
#include "game/rope/KnobMesh.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"

namespace tanglo {
namespace {

// Six times the volume the triangles enclose; positive when they all face
// outward.
double SignedVolume(const Mesh& m) {
    double v = 0;
    // Each triangle and the origin span a tetrahedron, and the triple product is six times its
    // signed volume. On a closed mesh the parts outside the solid cancel out, wherever the origin
    // lies.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                      &c = m.vertices[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

TEST(KnobMeshTest, EveryShapeIsAClosedOutwardSolidWithinTheKnobRadius) {
    for (const char* shape : SkinManager::KnobShapes) {
        SCOPED_TRACE(shape);
        Mesh m = KnobMesh::Build(shape);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_GE(m.indices.size(), 3u);
        // This has to stop the test on failure, since the loops below index the vertices and
        // normals without a check.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        float reach = 0;
        for (const Vector3& v : m.vertices) reach = std::max(reach, glm::length(v));
        EXPECT_LE(reach, KnobMesh::Radius + 1e-4f);
        // A shape much smaller than its ball would be hard to grab and to see.
        EXPECT_GT(reach, 0.85f * KnobMesh::Radius);
        for (const Vector3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-3f);
        EXPECT_GT(SignedVolume(m), 0.0);
        int against = 0;
        // The total volume can stay positive with a few triangles flipped, so each one is also
        // compared with the sum of its corner normals.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
            // A triangle with no area has a zero cross product, which the <= 0 test below would
            // count as a wrong facing.
            if (glm::length(face) < 1e-9f) continue;  // the poles of round shapes
            if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++against;
        }
        EXPECT_EQ(against, 0) << "triangles facing against their normals";
        // The minimum equals boundsMin only if no coordinate of boundsMin is above that of the
        // first vertex.
        EXPECT_EQ(m.boundsMin, glm::min(m.boundsMin, m.vertices.front()));
    }
}

TEST(KnobMeshTest, ShapesAreSharedAndAnUnknownNameGetsTheBall) {
    EXPECT_EQ(KnobMesh::For("gem"), KnobMesh::For("gem"));
    EXPECT_NE(KnobMesh::For("gem"), KnobMesh::For("star"));
    EXPECT_EQ(KnobMesh::For("blob"), KnobMesh::For("ball"));
}

// The board is seen straight from above: at its skin's angle every shipped
// knob must still show a broad face, not an edge.
TEST(KnobMeshTest, EveryShippedSkinShowsABroadFaceFromAbove) {
    PlayerPrefs::SetStore(nullptr);
    Assets::SetBuildRoot(TANGLO_ASSET_DIR);
    World world;
    auto& skins = world.CreateNode("Skins").AddComponent<SkinManager>();
    skins.Init(false);
    // With a single skin or none the loop below would prove next to nothing.
    ASSERT_GT(skins.AllSkins.size(), 1u);
    for (const SkinPtr& skin : skins.AllSkins) {
        SCOPED_TRACE(skin->SkinName);
        Quaternion turn = QuaternionEuler(skin->Angle);
        // The limits start inside out, so the first vertex sets both of them.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const Vector3& v : KnobMesh::For(skin->KnobShape)->vertices) {
            Vector2 seen = XY(turn * v);
            lo = glm::min(lo, seen);
            hi = glm::max(hi, seen);
        }
        // The ball is 2 radii wide, so 1.2 radii asks for at least 60 % of that in x and in y.
        EXPECT_GT(hi.x - lo.x, 1.2f * KnobMesh::Radius);
        EXPECT_GT(hi.y - lo.y, 1.2f * KnobMesh::Radius);
    }
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace tanglo
