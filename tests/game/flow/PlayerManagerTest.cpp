/*
 * Checks what the player's progress does between memory and PlayerPrefs. The level index is
 * clamped to 0..9999 and cached in the component after its first read, while gems and gift
 * progress are static calls that go to the store every time. The store is shared by the whole
 * process, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "game/flow/PlayerManager.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"

using namespace tanglo;

namespace {

class PlayerManagerTest : public ::testing::Test {
protected:
    PlayerManagerTest() { PlayerPrefs::SetStore(nullptr); }
    ~PlayerManagerTest() override { PlayerPrefs::SetStore(nullptr); }
    World world;
    // Built from world, so world must be declared first. The component exists before a test writes
    // its prefs, which works because the level is read on the first CurrentLevel call.
    PlayerManager& players = world.CreateNode("Game").AddComponent<PlayerManager>();
};

TEST_F(PlayerManagerTest, LevelIndexIsClampedKeptAndStored) {
    struct Row {
        int set, kept;
    };
    for (Row r : {Row{-5, 0}, Row{0, 0}, Row{17, 17}, Row{9999, 9999}, Row{12000, 9999}}) {
        SCOPED_TRACE(r.set);
        players.SetCurrentLevel(r.set);
        EXPECT_EQ(players.CurrentLevel(), r.kept);
        // The default of -100 lies outside the clamped range, so a key that was never written
        // can't pass.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelKey", -100), r.kept);
    }
}

TEST_F(PlayerManagerTest, LevelIndexIsReadOnceThenCached) {
    EXPECT_EQ(players.CurrentLevel(), 0);  // fresh install
    PlayerPrefs::SetInt("LevelKey", 12);
    EXPECT_EQ(players.CurrentLevel(), 0);
    // The cache belongs to the component: a second one reads the stored 12 while the first still
    // answers 0.
    auto& fresh = world.CreateNode("Other").AddComponent<PlayerManager>();
    EXPECT_EQ(fresh.CurrentLevel(), 12);
}

TEST_F(PlayerManagerTest, DamagedStoredIndexIsLoggedAndClamped) {
    PlayerPrefs::SetInt("LevelKey", -40);
    // The capture has to start before CurrentLevel, since that first read logs the error.
    DebugCapture log;
    EXPECT_EQ(players.CurrentLevel(), 0);
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "LevelKey -40"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelKey"), -40);  // left for the next win to overwrite
}

TEST_F(PlayerManagerTest, GemsAndGiftProgressGoStraightToTheStore) {
    EXPECT_EQ(PlayerManager::CollectedGemCount(), 0);
    PlayerManager::SetCollectedGemCount(120);
    EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 120);
    // Writing past PlayerManager shows that the gem count isn't cached.
    PlayerPrefs::SetInt("GemKey", 7);
    EXPECT_EQ(PlayerManager::CollectedGemCount(), 7);
    PlayerManager::SetCurrentGiftProgress(-3);  // no clamp here
    EXPECT_EQ(PlayerPrefs::GetInt("GiftProgress"), -3);
    EXPECT_EQ(PlayerManager::CurrentGiftProgress(), -3);
}

}  // namespace
