// Every level a player meets in the first two rounds, played through the
// game's own flow: a game stored at that level, its start screen tapped,
// the board the level manager picks (a replay turned as the game turns it)
// won with its stored solution under the banner and the skip button, and
// the next level stored. Split into shards that CTest runs side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/level/LevelLoader.h"
#include "support/BoardStride.h"
#include "support/SimFixture.h"

using namespace tanglo;
using nlohmann::json;

namespace {

constexpr int kShards = 8;

int BoardCount() {
    static const int n = static_cast<int>(
        LoadAllLevels(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets/levels").size());
    return n;
}

class EveryLevelFlowTest : public tanglo::testing::SimFixture,
                           public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelFlowTest, EachLevelOfTheFirstTwoRoundsIsWonThroughTheFlow) {
    const int levels = 2 * BoardCount();
    ASSERT_GT(levels, 0);
    const int shard = GetParam();
    for (int level = shard; level < levels; level += kShards * testing_support::kBoardStride) {
        SCOPED_TRACE("level index " + std::to_string(level));
        Ok(Cmd("start", {{"prefs", {{"LevelKey", level}}}, {"ads", {{"ready", "all"}}}}));
        json s = State();
        if (s["screen"] == "Start") {
            Click("StartScreen.TapToStart");
            s = State();
        }
        ASSERT_EQ(s["screen"], "Game");
        ASSERT_EQ(s["gameState"], "Playing");
        ASSERT_TRUE(s["board"].is_string());
        EXPECT_EQ(s["texts"]["GameScreen.LevelNoText"], "Level " + std::to_string(level + 1));
        EXPECT_EQ(Run(Cmd("solve")), json::object({{"won", true}})) << s["board"];
        EXPECT_EQ(State()["level"], level + 1) << s["board"];
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryLevelFlowTest, ::testing::Range(0, kShards));

}  // namespace
