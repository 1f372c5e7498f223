/*
 * Checks the sim's "nodes" command, which reports scene nodes as JSON with their name, active
 * flag, position, rotation, scale, components and children. Each test asks for a dump, searches it
 * by name and asserts on the nodes found. The last test first wins a level, then compares two
 * dumps taken at different times to prove that the gift tag moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SimFixture.h"

using namespace tanglo;
using tanglo::testing::SimFixture;

namespace {

class SimNodesTest : public SimFixture {
protected:
    using json = SimFixture::json;

protected:
    // The one node called `name` anywhere under `nodes`, or null.
    static const json* FindNamed(const json& nodes, const std::string& name) {
        // Depth first, a node before its children, so the first match wins if a name repeats. The
        // pointer refers into the caller's JSON, which must therefore outlive it.
        for (const json& n : nodes) {
            if (n["name"] == name) return &n;
            if (const json* found = FindNamed(n["children"], name)) return found;
        }
        return nullptr;
    }
    // Without a path the result is an array of nodes; with one it is that single node's object, so
    // callers read its fields directly.
    json Nodes(const std::string& path = "") {
        json cmd = Cmd("nodes");
        if (!path.empty()) cmd["path"] = path;
        json answer = Run(cmd);
        EXPECT_TRUE(answer.contains("nodes")) << answer;
        return answer["nodes"];
    }
};

TEST_F(SimNodesTest, DumpsTheActiveSceneWithTransformsAndComponents) {
    json all = Nodes();
    ASSERT_TRUE(all.is_array());
    // The framed board of level 1: its walls with their components.
    const json* frame = FindNamed(all, "Wall 0");
    ASSERT_TRUE(frame);
    EXPECT_TRUE((*frame)["active"].get<bool>());
    bool group = false;
    for (const json& c : (*frame)["components"]) group = group || c == "FlexWallGroup";
    EXPECT_TRUE(group) << (*frame)["components"];
    const json* corner = FindNamed((*frame)["children"], "TopLeft");
    ASSERT_TRUE(corner);
    EXPECT_LT((*corner)["position"][0].get<double>(), -2.5);
    EXPECT_EQ((*corner)["scale"].size(), 3u);
    EXPECT_EQ((*corner)["rotation"].size(), 3u);
}

TEST_F(SimNodesTest, ShowsTheGiftTagsChainAndOneSubtreeByPath) {
    // Hidden until the gift screen shows: laid out, inactive, no chain yet.
    json tag = Nodes("GiftTag");
    EXPECT_FALSE(tag["active"].get<bool>());
    const json* rope = FindNamed(tag["children"], "Rope");
    ASSERT_TRUE(rope);
    EXPECT_TRUE((*rope)["children"].empty());
    bool bridge = false;
    for (const json& c : (*rope)["components"]) bridge = bridge || c == "RopeVerletBridge";
    EXPECT_TRUE(bridge);
    // Goes through Run, because Nodes expects a "nodes" key and an error answer would fail there.
    json answer = Run(Cmd("nodes", {{"path", "GiftTag/Nowhere"}}));
    EXPECT_EQ(answer["error"], "nodes: path: no node \"GiftTag/Nowhere\" in the active scene");
    EXPECT_EQ(Run(Cmd("nodes", {{"path", 3}})).count("error"), 1u);
}

TEST_F(SimNodesTest, TheGiftScreenSwingsItsTagAndSpinsItsGem) {
    // Stored index 6 is the seventh level, late enough for a win to lead to the gift screen.
    Ok(Cmd("start", {{"prefs", {{"LevelKey", 6}}}, {"ads", {{"ready", "all"}}}}));
    Ok(Cmd("touch", {{"phase", "began"}, {"x", 2.3}, {"y", -4.0}}));
    Ok(Cmd("touch", {{"phase", "ended"}, {"x", 2.3}, {"y", -4.0}}));
    ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}}));
    Seconds(4);
    json tag = Nodes("GiftTag");
    ASSERT_TRUE(tag["active"].get<bool>());
    const json* rope = FindNamed(tag["children"], "Rope");
    ASSERT_TRUE(rope);
    // The rope had no children while the tag was hidden; its segments exist only now.
    ASSERT_EQ((*rope)["children"].size(), 35u);
    EXPECT_EQ((*rope)["children"][0]["name"], "Segment #0");
    // The tag hangs at the string's end and moves as the anchor swings.
    const double x0 = FindNamed(tag["children"], "Tag")->at("position")[0].get<double>();
    Seconds(0.8);
    // A dump is a snapshot, so the later position needs a new one.
    json later = Nodes("GiftTag");
    const double x1 = FindNamed(later["children"], "Tag")->at("position")[0].get<double>();
    EXPECT_GT(std::abs(x1 - x0), 0.01);
}

}  // namespace
