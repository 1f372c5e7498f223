// Mesh draft: turning the lists into a mesh (bounds, index width, checks),
// normal recalculation, and the circle points the rope tube's rings use.
#include "platform/mesh/MeshDraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tanglo {
namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis. Failures
// are reported at these lines, not at the caller, hence the traces set in loops that call it.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Each corner of the bounds mixes vertices: the minimum takes x from the second, y from the first
// and z from the third. Taking any single vertex as a corner would fail.
TEST(MeshDraftTest, ToMeshCopiesTheListsAndBoundsTheVertices) {
    MeshDraft draft;
    draft.vertices = {{1, -2, 0.5f}, {-3, 4, 0}, {2, 1, -1}};
    draft.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    draft.uv = {{0, 0}, {0, 0.5f}, {0, 1}};
    draft.triangles = {0, 1, 2};
    Mesh mesh = draft.ToMesh();
    EXPECT_EQ(mesh.vertices, draft.vertices);
    EXPECT_EQ(mesh.normals, draft.normals);
    EXPECT_EQ(mesh.uv, draft.uv);
    // Spelled out because the draft keeps signed indices and the mesh unsigned ones, so the two
    // lists cannot be compared directly.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    ExpectNear(mesh.boundsMin, {-3, -2, -1});
    ExpectNear(mesh.boundsMax, {2, 4, 0.5f});
    EXPECT_EQ(draft.VertexCount(), 3);
}

// The second draft is smaller and has no uv, so leftovers would show: four old uvs beside three
// vertices, or bounds still reaching 8.
TEST(MeshDraftTest, RefillingAMeshReplacesEverythingFromBefore) {
    MeshDraft big;
    big.vertices = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}, {8, 8, 8}};
    big.triangles = {0, 1, 2, 1, 2, 3};
    big.uv.assign(4, Vector2(1.f));
    Mesh mesh = big.ToMesh();

    MeshDraft small;
    small.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    small.triangles = {0, 1, 2};
    small.ToMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_TRUE(mesh.uv.empty());
    EXPECT_EQ(mesh.indices.size(), 3u);
    ExpectNear(mesh.boundsMin, {0, 0, 0});
    ExpectNear(mesh.boundsMax, {1, 1, 0});
}

// With no vertices there is no smallest or largest point, so the bounds must be set to zero
// instead of keeping the start values of a search.
TEST(MeshDraftTest, EmptyDraftGivesEmptyMeshWithZeroBounds) {
    MeshDraft draft;
    Mesh mesh = draft.ToMesh();
    EXPECT_TRUE(mesh.vertices.empty());
    ExpectNear(mesh.boundsMin, Vector3(0.f));
    ExpectNear(mesh.boundsMax, Vector3(0.f));
    EXPECT_EQ(mesh.indexFormat, IndexFormat::UInt16);
}

TEST(MeshDraftTest, ClearEmptiesEveryList) {
    MeshDraft draft;
    draft.vertices = {{0, 0, 0}};
    draft.normals = {{0, 0, 1}};
    draft.uv = {{0, 0}};
    draft.triangles = {0, 0, 0};
    draft.Clear();
    EXPECT_EQ(draft.VertexCount(), 0);
    EXPECT_TRUE(draft.triangles.empty());
    EXPECT_TRUE(draft.normals.empty());
    EXPECT_TRUE(draft.uv.empty());
}

// The format depends on the vertex count. 65535 vertices, with last index 65534, stay at 16 bits;
// one more vertex makes the last index 65535 and already switches to 32.
struct WidthCase {
    size_t vertices;
    IndexFormat expected;
};

class MeshDraftIndexWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(MeshDraftIndexWidthTest, SwitchesTo32BitOnlyWhenTheVerticesNeedIt) {
    MeshDraft draft;
    draft.vertices.assign(GetParam().vertices, Vector3(0.f));
    // An empty draft has no last vertex: the subtraction would give index -1, so its triangle list
    // stays empty.
    if (GetParam().vertices > 0) {
        int last = static_cast<int>(GetParam().vertices) - 1;
        // A flat triangle is enough here, as the test needs a full group of three that reaches the
        // highest index.
        draft.triangles = {0, last, last};
    }
    Mesh mesh = draft.ToMesh();
    EXPECT_EQ(mesh.indexFormat, GetParam().expected);
    if (!mesh.indices.empty()) {
        // Shows that the index was not cut to 16 bits: 69999 would come back as 4463.
        EXPECT_EQ(mesh.indices[1], GetParam().vertices - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, MeshDraftIndexWidthTest,
                         ::testing::Values(WidthCase{0, IndexFormat::UInt16},
                                           WidthCase{36, IndexFormat::UInt16},
                                           WidthCase{65535, IndexFormat::UInt16},
                                           WidthCase{65536, IndexFormat::UInt32},
                                           WidthCase{70000, IndexFormat::UInt32}));

// Each case breaks one rule for a draft of four vertices. A count of 0 for normals or uvs means
// the list is absent, which is allowed; otherwise it has to match the vertex count.
struct BadDraft {
    const char* name;
    std::vector<int> triangles;
    size_t normals;
    size_t uvs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadDraft.
void PrintTo(const BadDraft& c, std::ostream* os) {
    *os << c.name;
}

class MeshDraftBadListsTest : public ::testing::TestWithParam<BadDraft> {};

// A refused draft must not leave a half-filled mesh, so the lists have to be checked before
// anything is written. The bad vertices reach 2 where the good ones reach 1, so even a change to
// the bounds alone would be noticed.
TEST_P(MeshDraftBadListsTest, AreRejectedAndLeaveTheMeshAsItWas) {
    MeshDraft good;
    good.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    good.triangles = {0, 1, 2};
    Mesh mesh = good.ToMesh();

    MeshDraft bad;
    bad.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}};
    bad.triangles = GetParam().triangles;
    bad.normals.assign(GetParam().normals, Vector3(0, 0, 1));
    bad.uv.assign(GetParam().uvs, Vector2(0.f));
    EXPECT_THROW(bad.ToMesh(mesh), std::invalid_argument);
    EXPECT_EQ(mesh.vertices, good.vertices);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    ExpectNear(mesh.boundsMax, {1, 1, 0});
}

// With four vertices the valid indices are 0 to 3, so 4 is the first one past the end. The case
// names become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MeshDraftBadListsTest,
                         ::testing::Values(BadDraft{"IndexPastTheEnd", {0, 1, 4}, 0, 0},
                                           BadDraft{"NegativeIndex", {0, -1, 2}, 0, 0},
                                           BadDraft{"PartTriangle", {0, 1, 2, 3}, 0, 0},
                                           BadDraft{"TooFewNormals", {0, 1, 2}, 3, 0},
                                           BadDraft{"TooManyUvs", {0, 1, 2}, 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertex outside every triangle has a zero sum, and its normal must stay zero, as normalizing it
// would divide by zero.
TEST(MeshTest, RecalculatedNormalsFaceTheCounterClockwiseSide) {
    Mesh mesh;
    // Two triangles of a unit quad in the x-y plane, counter-clockwise seen
    // from +z, and one vertex no triangle uses.
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    for (int i = 0; i < 4; ++i) ExpectNear(mesh.normals[i], {0, 0, 1});
    ExpectNear(mesh.normals[4], {0, 0, 0});

    // The reversed order turns the normal around. It also shows that a second call starts afresh:
    // adding to the earlier +z normal would cancel out to zero.
    mesh.indices = {0, 2, 1};
    mesh.RecalculateNormals();
    ExpectNear(mesh.normals[0], {0, 0, -1});
}

// The cross product of two edges is twice the face's area long, so summing the products before
// normalizing gives the weights. Here (0, 0, 4) plus (0, -2, 0) points along (0, -1, 2); averaging
// unit normals would give (0, -1, 1) instead.
TEST(MeshTest, SharedVertexNormalWeighsFacesByArea) {
    Mesh mesh;
    // A face in the x-y plane of area 2 facing +z and one in the x-z plane of
    // area 1 facing -y, sharing vertices 0 and 1.
    mesh.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, -1}};
    mesh.indices = {0, 1, 2, 0, 3, 1};
    mesh.RecalculateNormals();
    ExpectNear(mesh.normals[0], glm::normalize(Vector3(0, -1, 2)));
    ExpectNear(mesh.normals[1], glm::normalize(Vector3(0, -1, 2)));
    ExpectNear(mesh.normals[2], {0, 0, 1});
    ExpectNear(mesh.normals[3], {0, -1, 0});
}

struct CircleCase {
    float radius;
    int segments;
    std::vector<Vector3> xy;  // expected x-y circle; the x-z one is the same with y and z swapped
};

class MeshDraftCircleTest : public ::testing::TestWithParam<CircleCase> {};

// Point k lies at k/segments of a full turn from +y toward +x, so x is radius times the sine and y
// radius times the cosine. With radius 2 and 4 segments, point 1 is {2, 0, 0}. The start is not
// repeated at the end. The x-z circle starts on +z in the same way.
TEST_P(MeshDraftCircleTest, StartsOnTheAxisAndTurnsTowardPlusX) {
    const CircleCase& c = GetParam();
    auto xy = MeshDraft::PointsOnCircleXY(c.radius, c.segments);
    auto xz = MeshDraft::PointsOnCircleXZ(c.radius, c.segments);
    ASSERT_EQ(xy.size(), c.xy.size());
    ASSERT_EQ(xz.size(), c.xy.size());
    for (size_t k = 0; k < c.xy.size(); ++k) {
        SCOPED_TRACE("point " + std::to_string(k));
        ExpectNear(xy[k], c.xy[k]);
        ExpectNear(xz[k], {c.xy[k].x, 0, c.xy[k].y});
    }
}

// The sine of 60 degrees, about 0.866, for the six-point circle. It must stay above the cases that
// use it, since globals in one source file are initialized in order.
const float kS60 = std::sqrt(3.f) / 2;

// One segment gives just the starting point, and zero or a negative number gives an empty list
// without throwing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshDraftCircleTest,
    ::testing::Values(CircleCase{2, 4, {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}}},
                      CircleCase{0.1f,
                                 6,
                                 {{0, 0.1f, 0},
                                  {0.1f * kS60, 0.05f, 0},
                                  {0.1f * kS60, -0.05f, 0},
                                  {0, -0.1f, 0},
                                  {-0.1f * kS60, -0.05f, 0},
                                  {-0.1f * kS60, 0.05f, 0}}},
                      CircleCase{1, 1, {{0, 1, 0}}}, CircleCase{1, 0, {}}, CircleCase{1, -3, {}}));

}  // namespace
}  // namespace tanglo
