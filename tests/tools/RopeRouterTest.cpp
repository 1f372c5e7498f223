#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "tools/levelgen/RopeRouter.h"

using namespace tanglo;
using nlohmann::json;

namespace {

json Octagon() {
    json p = json::array();
    for (int i = 0; i < 8; ++i) {
        float a = 0.3927f + static_cast<float>(i) * 0.7854f;
        p.push_back({0.25f * std::cos(a), 0.25f * std::sin(a)});
    }
    return p;
}

json Pin(const char* color, float x, float y) {
    return {{"color", color}, {"position", {x, y}}, {"polygon", Octagon()}};
}

// One red rope straight up, a red pin half a unit right of its way.
json OnePin() {
    json b = json::parse(R"({
      "holes": [{"color": "Red", "position": [0, -3]}],
      "sockets": [{"color": "Red", "position": [0, 3]}]
    })");
    b["wallPins"] = {Pin("Red", 0.5f, 0)};
    return b;
}

LevelData Board(const json& j) {
    return ParseLevel(j, "router.json");
}

TEST(RopeRouter, ATautRopeBendsRoundItsPinOnTheChosenSide) {
    LevelData d = Board(OnePin());
    RopeRouter router(d);
    const float r = router.WrapRadius(0);
    EXPECT_NEAR(r, 0.25f + 0.05f * 1.1f, 1e-6f);

    // The pin on the rope's left: the rope swings out right of it and hugs
    // its circle.
    std::vector<Vector2> path = router.TautPath(0, {{0, +1}});
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.front(), Vector2(0, -3));
    EXPECT_EQ(path.back(), Vector2(0, 3));
    float nearest = 1e9f, farthest = -1e9f;
    for (const Vector2& p : path) {
        nearest = std::min(nearest, Magnitude(p - Vector2(0.5f, 0)));
        farthest = std::max(farthest, p.x);
    }
    // The arc is sampled, so its outermost point may fall between samples.
    EXPECT_NEAR(nearest, r, 1e-4f);
    EXPECT_NEAR(farthest, 0.5f + r, 5e-3f);

    // On its right the straight way already passes it: no bend, no route.
    EXPECT_TRUE(router.TautPath(0, {{0, -1}}).empty());
    EXPECT_NE(router.Problem(0, {{0, -1}}).find("the bends do not hold"), std::string::npos);
}

TEST(RopeRouter, SaysWhatARouteRunsInto) {
    struct Case {
        const char* what;
        void (*add)(json&);
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"a pin of another colour on the way",
         [](json& b) { b["wallPins"].push_back(Pin("Blue", 0.4f, -1.5f)); },
         "it passes too near wallPins[1]"},
        {"an obstacle beside the way",
         [](json& b) {
             b["obstacles"] = {
                 {{"position", {0.75, -1}}, {"polygons", {{{0, 0}, {0.4, 0}, {0, 0.4}}}}}};
         },
         "it passes too near obstacles[0]"},
        {"another hole under the way",
         [](json& b) {
             b["holes"].push_back({{"color", "Blue"}, {"position", {0.6, -1.5}}});
             b["sockets"].push_back({{"color", "Blue"}, {"position", {-2, 3}}});
         },
         "it passes over holes[1]"},
        {"another socket under the way",
         [](json& b) {
             b["holes"].push_back({{"color", "Blue"}, {"position", {-1.5, -3}}});
             b["sockets"].push_back({{"color", "Blue"}, {"position", {0.6, 1.5}}});
         },
         "it passes over sockets[1]"},
        {"a pin too near the edge to circle",
         [](json& b) {
             b["wallPins"][0]["position"] = {2.25, 0};
         },
         "the knob cannot circle a pin inside the input area"},
        // Clear of the taut rope, but where the knob circles the pin at
        // every distance it may keep.
        {"a pin where the knob swings",
         [](json& b) { b["wallPins"].push_back(Pin("Blue", 1.4f, 0)); },
         "the knob's way would catch wallPins[1]"},
    };
    for (const Case& c : cases) {
        json b = OnePin();
        c.add(b);
        LevelData d = Board(b);
        RopeRouter router(d);
        EXPECT_EQ(router.Problem(0, {{0, +1}}), c.problem) << c.what;
        EXPECT_FALSE(router.Check(0, {{0, +1}})) << c.what;
    }
    LevelData clear = Board(OnePin());
    EXPECT_EQ(RopeRouter(clear).Problem(0, {{0, +1}}), "");
}

TEST(RopeRouter, RoutesRoundEveryOwnPinShortestFirst) {
    json b = OnePin();
    b["wallPins"].push_back(Pin("Red", -0.6f, 1.2f));
    LevelData d = Board(b);
    RopeRouter router(d);
    std::vector<RopeRouter::Route> routes = router.Routes(0, 10);
    ASSERT_FALSE(routes.empty());
    for (size_t i = 0; i < routes.size(); ++i) {
        const RopeRouter::Route& r = routes[i];
        EXPECT_EQ(r.bends.size(), 2u);
        EXPECT_EQ(r.path.front(), Vector2(0, -3));
        EXPECT_EQ(r.path.back(), Vector2(0, 3));
        EXPECT_EQ(r.waypoints.back(), Vector2(0, 3));  // the knob ends over the socket
        if (i > 0) {
            EXPECT_LE(routes[i - 1].length, r.length);
        }
    }
    // Right of the lower pin, then left of the upper one, is the short way.
    EXPECT_EQ(routes[0].bends[0].pin, 0);
    EXPECT_EQ(routes[0].bends[0].side, +1);
    EXPECT_EQ(routes[0].bends[1].pin, 1);
    EXPECT_EQ(routes[0].bends[1].side, -1);
}

TEST(RopeRouter, RopesKeepApartAndClearOfRopesNotYetPlayed) {
    json b = json::parse(R"({
      "holes": [{"color": "Red", "position": [-1, -3]}, {"color": "Blue", "position": [1, -3]},
                {"color": "Yellow", "position": [-1.3, -2]}],
      "sockets": [{"color": "Red", "position": [1, 3]}, {"color": "Blue", "position": [-1, 3]},
                  {"color": "Yellow", "position": [-2, 4]}]
    })");
    LevelData d = Board(b);
    RopeRouter router(d);
    auto red = router.Check(0, {}), blue = router.Check(1, {});
    ASSERT_TRUE(red && blue);
    EXPECT_FALSE(router.Apart(*red, *blue));  // straight, they cross
    // The red rope runs over the yellow rope's fresh start, (-1.3..-0.8, -2)
    // with its knob at (-0.5, -2): the yellow rope must be played first.
    EXPECT_FALSE(router.ClearOfFresh(*red, 2));
    EXPECT_TRUE(router.ClearOfFresh(*blue, 2));
}

}  // namespace
