#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/rewards/SkinManager.h"
#include "platform/core/Assets.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"

using namespace tanglo;

namespace {

SkinPtr Skin(const std::string& name, SkinRarity rarity = SkinRarity::Common) {
    auto s = std::make_shared<PinSkinData>();
    s->SkinName = name;
    s->Rarity = rarity;
    s->Material = std::make_shared<Material>(name);
    return s;
}

class SkinManagerTest : public ::testing::Test {
protected:
    SkinManagerTest() { PlayerPrefs::SetStore(nullptr); }
    ~SkinManagerTest() override { PlayerPrefs::SetStore(nullptr); }
    World world;
    SkinManager& skins = world.CreateNode("Game").AddComponent<SkinManager>();
    SkinPtr star = Skin("star", SkinRarity::Rare), def = Skin("default"), cube = Skin("cube");
};

TEST_F(SkinManagerTest, FreshInstallWearsTheDefaultFirstAndUnlocked) {
    skins.SetSkins({star, def, cube}, def);
    skins.Init(false);
    EXPECT_EQ(skins.AllSkins, (std::vector<SkinPtr>{def, star, cube}));
    EXPECT_EQ(skins.HoopSkins(), (std::vector<SkinPtr>{star, def, cube}));  // loader order kept
    EXPECT_EQ(skins.CurrentHoopSkin(), def);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
    EXPECT_EQ(PlayerPrefs::GetInt("SkinUnlock_Hoop_default"), 1);
    EXPECT_TRUE(def->IsUnlocked && def->IsActive);
    EXPECT_FALSE(star->IsUnlocked || star->IsActive);
    EXPECT_FALSE(skins.IsSkinUnlocked(*cube));
}

TEST_F(SkinManagerTest, ActiveSkinIsReadAfreshByStoredName) {
    skins.SetSkins({star, def, cube}, def);
    skins.Init(false);
    skins.SetSkinActive(*cube);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop"), "cube");
    EXPECT_EQ(skins.CurrentHoopSkin(), cube);
    EXPECT_FALSE(skins.IsCurrentSkillIsDefSkin());
    skins.SetSkinActive(*def);  // stores the record's name, which finds the same record
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop"), "default");
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
}

TEST_F(SkinManagerTest, UnknownStoredNameFallsBackToTheDefaultWithALoggedError) {
    skins.SetSkins({star, def}, def);
    skins.Init(false);
    PlayerPrefs::SetString("ActiveSkin_Hoop", "Star");  // names compare exactly
    DebugCapture log;
    EXPECT_EQ(skins.CurrentHoopSkin(), def);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
    EXPECT_EQ(log.Texts(Debug::Level::Error),
              (std::vector<std::string>{"[SkinManager] Can't find skin with name Star!",
                                        "[SkinManager] Can't find skin with name Star!"}));
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop"), "Star");  // left as stored
}

TEST_F(SkinManagerTest, UnlockValuesOtherThanOneAreLocked) {
    skins.SetSkins({star, def}, def);
    skins.Init(false);
    for (int v : {0, 2, -1}) {
        PlayerPrefs::SetInt("SkinUnlock_Hoop_star", v);
        EXPECT_FALSE(skins.IsSkinUnlocked(*star)) << v;
    }
    PlayerPrefs::SetInt("SkinUnlock_Hoop_star", 1);
    EXPECT_TRUE(skins.IsSkinUnlocked(*star));
    PlayerPrefs::DeleteKey("SkinUnlock_Hoop_star");
    skins.AllUnlocked = true;
    EXPECT_TRUE(skins.IsSkinUnlocked(*star));
}

TEST_F(SkinManagerTest, LoadsTheAuthoredDefaultSkin) {
    skins.Init(false);
    ASSERT_TRUE(skins.DefaultHoopSkin);
    EXPECT_EQ(skins.DefaultHoopSkin->SkinName, "default");
    EXPECT_EQ(skins.DefaultHoopSkin->KnobShape, "ball");
    ASSERT_TRUE(skins.DefaultHoopSkin->Material);
    EXPECT_EQ(skins.AllSkins.front(), skins.DefaultHoopSkin);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
}

class SkinFolderTest : public SkinManagerTest {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("tanglo_skins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SkinFolderTest() {
        std::filesystem::create_directories(root / "skins/pins");
        Assets::SetRoot(root);
    }
    ~SkinFolderTest() override {
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root / "skins/pins" / file) << text;
    }
};

TEST_F(SkinFolderTest, BadRecordIsLoggedAndSkippedTheRestLoad) {
    Write("default.json",
          R"({"SkinName": "default", "Material": {"Color": [1, 1, 1]}, "Angle": [0, 90, 0]})");
    Write(
        "gold.json",
        R"({"SkinName": "gold", "Rarity": "Legendary", "Material": {"Color": [1, 0.8, 0, 1], "Metallic": 0.9}})");
    Write("bad.json", R"({"SkinName": "bad", "Rarity": "Epic", "Material": {"Color": [1, 1, 1]}})");
    DebugCapture log;
    skins.Init(false);
    ASSERT_EQ(skins.AllSkins.size(), 2u);
    EXPECT_EQ(skins.AllSkins[0]->SkinName, "default");
    EXPECT_EQ(skins.AllSkins[1]->SkinName, "gold");
    EXPECT_EQ(skins.AllSkins[1]->Rarity, SkinRarity::Legendary);
    EXPECT_FLOAT_EQ(skins.AllSkins[1]->Material->GetFloat("_Metallic"), 0.9f);
    EXPECT_EQ(skins.AllSkins[0]->Angle, Vector3(0, 90, 0));
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "bad.json"));
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "Epic"));
}

TEST_F(SkinFolderTest, MissingDefaultRecordGivesAPlainDefault) {
    Write("gold.json", R"({"SkinName": "gold", "Material": {"Color": [1, 0.8, 0]}})");
    DebugCapture log;
    skins.Init(false);
    ASSERT_TRUE(skins.DefaultHoopSkin);
    EXPECT_EQ(skins.AllSkins.front(), skins.DefaultHoopSkin);
    EXPECT_EQ(skins.AllSkins.size(), 2u);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "default skin"));
}

}  // namespace
