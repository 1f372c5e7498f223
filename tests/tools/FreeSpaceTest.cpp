#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "tools/levelgen/FreeSpace.h"
#include "tools/levelgen/RopeRouter.h"

using namespace tanglo;

namespace {

TEST(FreeSpace, PutsAPinInsideEachCornerOnTheSideTheRopeTurns) {
    // Up, then right: a right turn with the pin below-right of the corner;
    // then up again: a left turn.
    std::vector<FreeSpace::CornerPin> pins =
        FreeSpace::CornerPins({{0, 0}, {0, 2}, {2, 2}, {2, 4}}, 0.3f);
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0].side, -1);
    EXPECT_NEAR(pins[0].centre.x, 0.2f, 1e-6f);  // 0.3 / sqrt(2), on the 0.05 grid
    EXPECT_NEAR(pins[0].centre.y, 1.8f, 1e-6f);
    EXPECT_EQ(pins[1].side, +1);
    EXPECT_NEAR(pins[1].centre.x, 1.8f, 1e-6f);
    EXPECT_NEAR(pins[1].centre.y, 2.2f, 1e-6f);
    // A straight way has no corners.
    EXPECT_TRUE(FreeSpace::CornerPins({{0, 0}, {0, 1}, {0, 3}}, 0.3f).empty());
}

TEST(FreeSpace, MakesOneCornerOfAWayHuggingACircle) {
    // Round a circle of radius 1 from below to the right, as a shortest
    // path hugs a grown disc: many close corners, one turn.
    std::vector<Vector2> way{{-3, -1}};
    for (int i = 0; i <= 6; ++i) {
        float a = -1.5708f + 1.5708f * static_cast<float>(i) / 6;
        way.push_back({std::cos(a), std::sin(a)});
    }
    way.push_back({1, 3});
    LevelData far = ParseLevel(nlohmann::json::parse(R"({
      "holes": [{"color": "Red", "position": [-1.5, 4]}],
      "sockets": [{"color": "Red", "position": [1.5, 4]}]
    })"),
                               "far.json");
    FreeSpace room(far, 0, {}, {});
    std::vector<Vector2> simple = room.Simplified(way);
    ASSERT_EQ(simple.size(), 3u);
    EXPECT_EQ(simple.front(), Vector2(-3, -1));
    EXPECT_EQ(simple.back(), Vector2(1, 3));
    // Where the line in along y = -1 meets the line out along x = 1.
    EXPECT_NEAR(simple[1].x, 1, 1e-3f);
    EXPECT_NEAR(simple[1].y, -1, 1e-3f);
}

TEST(FreeSpace, WaysGoRoundRopesAlreadyLaid) {
    LevelData d = ParseLevel(nlohmann::json::parse(R"({
      "holes": [{"color": "Red", "position": [-1, -3]}, {"color": "Blue", "position": [-1.5, 0]}],
      "sockets": [{"color": "Red", "position": [1, 3]}, {"color": "Blue", "position": [1.8, 0]}]
    })"),
                             "space.json");
    RopeRouter router(d);
    auto red = router.Check(0, {});
    ASSERT_TRUE(red);
    // Blue's straight way crosses red; the way found goes round red's socket
    // or hole, keeping the clearance (up to the grown areas being polygons).
    FreeSpace room(d, 1, {*red}, {});
    auto way = room.Way(d.holes[1].position, d.sockets[1].position);
    ASSERT_TRUE(way);
    EXPECT_GT(way->size(), 2u);
    EXPECT_GE(RopeRouter::Distance(*way, red->path), FreeSpace::RopeClearance - 0.05f);
    EXPECT_FALSE(room.Open({0, 0}));  // on red's rope
    EXPECT_TRUE(room.Open({-1.5f, 2.5f}));
}

}  // namespace
