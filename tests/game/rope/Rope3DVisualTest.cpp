// The rope's tube: ring and triangle layout, incremental rebuild from the
// first changed point, texture coordinates and the tiling along the rope.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/rope/Rope3DVisual.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo::testing {
namespace {

// Each test gets its own world, and the tubes made in it live on nodes of that world. A test may
// call MakeVisual more than once, but shared then refers only to the material of the latest tube.
class RopeVisualTest : public ::testing::Test {
protected:
    // The filter and the renderer go onto the node first, so both are there when the tube is
    // added. Each call makes a new material.
    Rope3DVisual& MakeVisual() {
        Node& n = world.CreateNode("RopeVisual");
        n.AddComponent<MeshFilter>();
        shared = std::make_shared<Material>("Tube");
        n.AddComponent<MeshRenderer>().SetSharedMaterial(shared);
        return n.AddComponent<Rope3DVisual>();
    }

    // A rope-like path: a start at depth -1 rising to the board, then a
    // zigzag along x.
    static std::vector<Vector3> Path(size_t n) {
        std::vector<Vector3> p{
            {0, 0, -1}, {0.05f, 0, -0.6f}, {0.1f, 0, -0.3f}, {0.2f, 0, -0.1f}, {0.3f, 0, 0}};
        // i starts at 5, so i - 4 can't wrap below zero. Point 5 lands at (0.8, 0.4, 0) and point
        // 6 at (1.3, -0.4, 0): odd indices go up, even ones down.
        for (size_t i = p.size(); i < n; ++i)
            p.push_back({0.3f + 0.5f * (i - 4), (i % 2) ? 0.4f : -0.4f, 0});
        // The loop only adds points, so a request for fewer than five is met by cutting the list
        // here.
        p.resize(n);
        return p;
    }

    World world;
    MaterialPtr shared;
};

// Copies the s vertices of one ring, from ring * s up to but not including (ring + 1) * s; with
// six to a ring, ring 2 is vertices 12 to 17. The draft must hold that ring, since the range isn't
// checked.
std::vector<Vector3> Ring(const MeshDraft& d, int ring, int s) {
    return {d.vertices.begin() + ring * s, d.vertices.begin() + (ring + 1) * s};
}

// Six points with six vertices each make 36 entries in each vertex list. The five gaps between
// rings take six quads each, and a quad is two triangles or six indices: 5 * 6 * 6 = 180.
TEST_F(RopeVisualTest, SixPointsGiveSixRingsOfSix) {
    Rope3DVisual& v = MakeVisual();
    auto pts = Path(6);
    v.UpdatePoints(pts);
    const MeshDraft& d = v.Draft();
    EXPECT_EQ(d.vertices.size(), 36u);
    EXPECT_EQ(d.normals.size(), 36u);
    EXPECT_EQ(d.triangles.size(), 180u);
    EXPECT_EQ(d.uv.size(), 36u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(d.uv[k], Vector2(0, 0)) << "ring 0";
        EXPECT_EQ(d.uv[5 * 6 + k], Vector2(0, 1)) << "ring 5";
    }
    // Ring i carries the length up to point i over the whole length.
    float total = 0, upTo2 = 0;
    // With these points the first two segments add up to about 0.707 and all five to about 1.713,
    // so ring 2 should carry a y of about 0.413.
    for (size_t i = 1; i < pts.size(); ++i) {
        total += glm::length(pts[i] - pts[i - 1]);
        if (i <= 2) upTo2 = total;
    }
    EXPECT_NEAR(v.TotalRopeLen(), total, 1e-5f);
    EXPECT_NEAR(d.uv[2 * 6].y, upTo2 / total, 1e-5f);
    EXPECT_EQ(d.uv[2 * 6].x, 0.f);

    // The finished mesh has the same lists; its normals are recomputed.
    ASSERT_TRUE(v.GetMesh());
    EXPECT_EQ(v.GetMesh()->vertices.size(), 36u);
    EXPECT_EQ(v.GetMesh()->indices.size(), 180u);
    EXPECT_EQ(v.GetComponent<MeshFilter>()->mesh(), v.GetMesh());
}

TEST_F(RopeVisualTest, RingsSitOnTheirPointsAcrossTheSegment) {
    Rope3DVisual& v = MakeVisual();
    auto pts = Path(8);
    v.UpdatePoints(pts);
    const MeshDraft& d = v.Draft();
    const int s = v.Segments;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < s; ++k) {
            Vector3 off = d.vertices[i * s + k] - pts[i];
            EXPECT_NEAR(glm::length(off), v.Radius, 1e-5f) << "ring " << i << " vertex " << k;
            if (i >= 1) {
                // Across the segment that ends at this point, and the draft's
                // normal points outward from it.
                EXPECT_NEAR(glm::dot(off, glm::normalize(pts[i] - pts[i - 1])), 0.f, 1e-5f);
                Vector3 n = d.normals[i * s + k];
                EXPECT_NEAR(glm::dot(n, off / v.Radius), 1.f, 1e-5f);
            } else {
                // No segment ends at point 0, so the check across a segment can't apply; ring 0
                // carries one fixed normal instead.
                EXPECT_EQ(d.normals[k], Vector3(-1, 0, 0));
            }
        }
    // Ring 1's first vertex is the circle's first point, (0, R, 0), turned
    // from facing -z onto the segment.
    Vector3 dir = glm::normalize(pts[1] - pts[0]);
    Vector3 expected = glm::rotation(Vector3(0, 0, -1), dir) * Vector3(0, v.Radius, 0) + pts[1];
    Vector3 got = d.vertices[s];
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    EXPECT_NEAR(got.z, expected.z, 1e-5f);
}

TEST_F(RopeVisualTest, EveryTriangleJoinsNeighbouringRingsWithOneWinding) {
    Rope3DVisual& v = MakeVisual();
    // A straight tube along +x at the board plane.
    std::vector<Vector3> pts;
    for (int i = 0; i < 5; ++i) pts.push_back({0.5f * i, 0, 0});
    v.UpdatePoints(pts);
    const MeshDraft& d = v.Draft();
    const int s = v.Segments;
    ASSERT_EQ(d.triangles.size(), size_t(4 * 6 * s));
    int outward = 0, inward = 0;
    for (size_t t = 0; t < d.triangles.size(); t += 3) {
        int a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
        // Each triangle spans exactly two consecutive rings.
        int lo = std::min({a, b, c}) / s, hi = std::max({a, b, c}) / s;
        // Integer division turns a vertex index into its ring: with six to a ring, vertices 7 and
        // 13 lie in rings 1 and 2. A difference of 0 would be a triangle within one ring.
        EXPECT_EQ(hi - lo, 1) << "triangle " << t / 3;
        // Ring 0 lies along the first segment, not across it, so the quads
        // that join it are twisted; the others form a plain tube.
        if (lo == 0) continue;
        Vector3 pa = d.vertices[a], pb = d.vertices[b], pc = d.vertices[c];
        Vector3 faceNormal = glm::cross(pb - pa, pc - pa);
        // A triangle without area has a zero cross product and would be counted as inward below,
        // so it must stop the test first.
        ASSERT_GT(glm::length(faceNormal), 1e-6f) << "degenerate triangle " << t / 3;
        Vector3 centroid = (pa + pb + pc) / 3.f;
        // The tube's axis is the x axis, so taking away the centroid's x part leaves the direction
        // from the axis out to the triangle.
        Vector3 fromAxis = centroid - Vector3(centroid.x, 0, 0);
        (glm::dot(faceNormal, fromAxis) > 0 ? outward : inward)++;
    }
    // Either winding will do as long as it is the same all along the tube; a mix would leave some
    // faces turned the other way.
    EXPECT_TRUE(outward == 0 || inward == 0) << outward << " outward, " << inward << " inward";
}

TEST_F(RopeVisualTest, MovingTheEndRebuildsOnlyTheLastTwoRings) {
    Rope3DVisual& v = MakeVisual();
    auto pts = Path(9);
    v.UpdatePoints(pts);
    MeshDraft before = v.Draft();
    const int s = v.Segments;

    pts[8] += Vector3(0.3f, -0.2f, 0);
    v.UpdatePoints(pts);
    // Point 8 is the only one that changed, and the rebuild starts one ring earlier. Ring 7 is
    // built again, but from the same points, so it must come out equal to the old one below.
    EXPECT_EQ(v.LastRebuiltFrom(), 7);
    const MeshDraft& d = v.Draft();
    ASSERT_EQ(d.vertices.size(), before.vertices.size());
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(Ring(d, i, s), Ring(before, i, s)) << "ring " << i;
    EXPECT_NE(Ring(d, 8, s), Ring(before, 8, s));
    EXPECT_EQ(d.triangles, before.triangles);
}

TEST_F(RopeVisualTest, ShorteningRebuildsFromTheLastUnchangedPoint) {
    Rope3DVisual& v = MakeVisual();
    auto pts = Path(9);
    v.UpdatePoints(pts);
    MeshDraft before = v.Draft();
    const int s = v.Segments;

    auto shorter = std::vector<Vector3>(pts.begin(), pts.begin() + 7);
    // Point 7 is left out and the old end takes its index. The first difference is thus at 7, the
    // rebuild starts at 6, and the lists must shrink from nine rings to eight.
    shorter.push_back(pts[8]);
    v.UpdatePoints(shorter);
    EXPECT_EQ(v.LastRebuiltFrom(), 6);
    const MeshDraft& d = v.Draft();
    EXPECT_EQ(d.vertices.size(), size_t(8 * s));
    EXPECT_EQ(d.normals.size(), size_t(8 * s));
    EXPECT_EQ(d.triangles.size(), size_t(7 * 6 * s));
    EXPECT_EQ(d.uv.size(), size_t(8 * s));
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(Ring(d, i, s), Ring(before, i, s)) << "ring " << i;
    EXPECT_EQ(v.RingPoints(), shorter);
}

// One edit of a nine-point path, with the ring at which the rebuild is expected to start.
struct UpdateCase {
    const char* name;
    std::function<std::vector<Vector3>(std::vector<Vector3>)> change;
    int rebuiltFrom;
};

class RopeVisualUpdateTest : public RopeVisualTest,
                             public ::testing::WithParamInterface<UpdateCase> {};

// Whatever is kept and rebuilt, the tube equals one built from scratch.
TEST_P(RopeVisualUpdateTest, AnIncrementalUpdateMatchesAFreshBuild) {
    const UpdateCase& c = GetParam();
    Rope3DVisual& v = MakeVisual();
    auto pts = Path(9);
    v.UpdatePoints(pts);
    auto next = c.change(pts);
    v.UpdatePoints(next);
    EXPECT_EQ(v.LastRebuiltFrom(), c.rebuiltFrom);

    Rope3DVisual& fresh = MakeVisual();
    fresh.UpdatePoints(next);
    // Compared exactly, without a tolerance: a kept ring must have the very values that a new
    // build computes.
    EXPECT_EQ(v.Draft().vertices, fresh.Draft().vertices);
    EXPECT_EQ(v.Draft().normals, fresh.Draft().normals);
    EXPECT_EQ(v.Draft().triangles, fresh.Draft().triangles);
    EXPECT_EQ(v.Draft().uv, fresh.Draft().uv);
    EXPECT_EQ(v.RingPoints(), next);
    EXPECT_EQ(v.GetMesh()->vertices, fresh.GetMesh()->vertices);
    EXPECT_EQ(v.GetMesh()->normals, fresh.GetMesh()->normals);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RopeVisualUpdateTest,
    ::testing::Values(UpdateCase{"same_points", [](auto p) { return p; }, 8},
                      UpdateCase{"end_moved",
                                 [](auto p) {
                                     p[8].x += 0.2f;
                                     return p;
                                 },
                                 7},
                      UpdateCase{"corner_added",
                                 [](auto p) {
                                     // The new corner takes index 8 and pushes the end to 9, so 7
                                     // is the last point that matches.
                                     p.insert(p.end() - 1, {2.f, 1.f, 0.f});
                                     return p;
                                 },
                                 7},
                      UpdateCase{"two_corners_dropped",
                                 [](auto p) {
                                     // Points 6 and 7 go and the old end moves to index 6, which
                                     // leaves 5 as the last match.
                                     p.erase(p.end() - 3, p.end() - 1);
                                     return p;
                                 },
                                 5},
                      UpdateCase{"every_point_moved",
                                 [](auto p) {
                                     for (auto& q : p) q.y += 0.1f;
                                     return p;
                                 },
                                 0},
                      // Not something a rope does (its head changes only with its end),
                      // but the tube must still match the points it is given.
                      UpdateCase{"only_the_first_moved",
                                 [](auto p) {
                                     p[0].y += 0.1f;
                                     return p;
                                 },
                                 0},
                      UpdateCase{"a_middle_point_moved",
                                 [](auto p) {
                                     // Points 0 to 4 still match and so do 6 to 8, yet a change in
                                     // the middle is expected to restart at ring 0 rather than
                                     // ring 4.
                                     p[5].y += 0.1f;
                                     return p;
                                 },
                                 0},
                      UpdateCase{"only_the_first_unchanged",
                                 [](auto p) {
                                     for (size_t i = 1; i < p.size(); ++i) p[i].y += 0.1f;
                                     return p;
                                 },
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeVisualTest, TextureTilesFiveTimesPerUnitAnchoredAtTheEnd) {
    Rope3DVisual& v = MakeVisual();
    // Segments of 0.5 and 1.5 give a length of 2, and five tiles per unit make a y scale of 10.
    // With the offset of -10 the end, whose y is 1, samples 1 * 10 - 10 = 0.
    v.UpdatePoints({{0, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}});
    auto* r = v.GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->hasOwnMaterial());
    EXPECT_NEAR(r->material().mainTextureScale().x, 1.f, 1e-6f);
    EXPECT_NEAR(r->material().mainTextureScale().y, 10.f, 1e-5f);
    EXPECT_NEAR(r->material().mainTextureOffset().x, 1.f, 1e-6f);
    EXPECT_NEAR(r->material().mainTextureOffset().y, -10.f, 1e-5f);
    // On the renderer's own copy: the shared tube material is untouched.
    EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1));
}

TEST_F(RopeVisualTest, SetColorTintsOnlyThisTube) {
    Rope3DVisual& a = MakeVisual();
    // The next MakeVisual replaces shared, so the first tube's material is saved here to be given
    // to the second tube. With both on one material, a tint written to it would show up on b.
    MaterialPtr sharedA = shared;
    Rope3DVisual& b = MakeVisual();
    b.GetComponent<MeshRenderer>()->SetSharedMaterial(sharedA);
    a.SetColor({1, 0, 0, 1});
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->drawnMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->drawnMaterial()->color(), Color::White());
}

TEST_F(RopeVisualTest, AFoldedRopeHasNoNaNCoordinates) {
    Rope3DVisual& v = MakeVisual();
    // All three points coincide, so the whole length is 0 and no segment has a direction. Dividing
    // by that length or normalizing a zero vector would give NaN.
    v.UpdatePoints({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    for (const Vector2& uv : v.Draft().uv) EXPECT_FALSE(std::isnan(uv.y));
    for (const Vector3& p : v.Draft().vertices)
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

}  // namespace
}  // namespace tanglo::testing
