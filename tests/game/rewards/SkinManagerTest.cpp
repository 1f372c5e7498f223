/*
 * Tests the skin catalogue: loading its records, storing unlocks and the active skin in
 * PlayerPrefs, querying by rarity and drawing at random. Most fixtures hand over ready-made
 * records with SetSkins and then call Init; without SetSkins, Init reads the records from the
 * asset folder. The stored preferences decide which skin is worn and which are unlocked, while
 * IsUnlocked and IsActive on a record are copies that hold only until the store changes without a
 * refresh. The folder tests point the asset root at a temporary directory to try out faulty
 * records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <unistd.h>
#include "game/rewards/SkinManager.h"
#include "platform/core/Assets.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"

using namespace tanglo;

namespace {

// The name also names the material, which gives each record a material of its own.
SkinPtr Skin(const std::string& name, SkinRarity rarity = SkinRarity::Common) {
    auto s = std::make_shared<PinSkinData>();
    s->SkinName = name;
    s->Rarity = rarity;
    s->Material = std::make_shared<Material>(name);
    return s;
}

class SkinManagerTest : public ::testing::Test {
protected:
    // PlayerPrefs is static. An unlock or an active name left by another test would break the
    // fresh-install checks, so the store is replaced on both sides of a test.
    SkinManagerTest() { PlayerPrefs::SetStore(nullptr); }
    ~SkinManagerTest() override { PlayerPrefs::SetStore(nullptr); }
    World world;
    SkinManager& skins = world.CreateNode("Game").AddComponent<SkinManager>();
    SkinPtr star = Skin("star", SkinRarity::Rare), def = Skin("default"), cube = Skin("cube");
};

TEST_F(SkinManagerTest, FreshInstallWearsTheDefaultFirstAndUnlocked) {
    skins.SetSkins({star, def, cube}, def);
    skins.Init(false);
    // The default was handed over second and moves to the front; the others keep their order.
    EXPECT_EQ(skins.AllSkins, (std::vector<SkinPtr>{def, star, cube}));
    EXPECT_EQ(skins.HoopSkins(), (std::vector<SkinPtr>{star, def, cube}));  // loader order kept
    EXPECT_EQ(skins.CurrentHoopSkin(), def);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
    // Init stores the default's unlock; it is not merely assumed when asked.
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
    // The getter looks up the stored name on each call, so a change in the store shows at once
    // without another Init.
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
    // The message appears twice because CurrentHoopSkin and IsCurrentSkillIsDefSkin each do their
    // own lookup.
    EXPECT_EQ(log.Texts(Debug::Level::Error),
              (std::vector<std::string>{"[SkinManager] Can't find skin with name Star!",
                                        "[SkinManager] Can't find skin with name Star!"}));
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop"), "Star");  // left as stored
}

TEST_F(SkinManagerTest, UnlockValuesOtherThanOneAreLocked) {
    skins.SetSkins({star, def}, def);
    skins.Init(false);
    // Only exactly 1 means unlocked. -1 matters most, as it is what SetSkinUnlocked stores when
    // locking.
    for (int v : {0, 2, -1}) {
        PlayerPrefs::SetInt("SkinUnlock_Hoop_star", v);
        EXPECT_FALSE(skins.IsSkinUnlocked(*star)) << v;
    }
    PlayerPrefs::SetInt("SkinUnlock_Hoop_star", 1);
    EXPECT_TRUE(skins.IsSkinUnlocked(*star));
    // With the key gone, only AllUnlocked can be the reason for the result below.
    PlayerPrefs::DeleteKey("SkinUnlock_Hoop_star");
    skins.AllUnlocked = true;
    EXPECT_TRUE(skins.IsSkinUnlocked(*star));
}

TEST_F(SkinManagerTest, LoadsTheAuthoredDefaultSkin) {
    // No SetSkins came before, so Init loads the records itself.
    skins.Init(false);
    ASSERT_TRUE(skins.DefaultHoopSkin);
    EXPECT_EQ(skins.DefaultHoopSkin->SkinName, "default");
    EXPECT_EQ(skins.DefaultHoopSkin->KnobShape, "ball");
    ASSERT_TRUE(skins.DefaultHoopSkin->Material);
    EXPECT_EQ(skins.AllSkins.front(), skins.DefaultHoopSkin);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
}

// A small catalogue: the default and two skins of each rarity.
class SkinCatalogueTest : public SkinManagerTest {
protected:
    SkinPtr c1 = Skin("c1"), c2 = Skin("c2"), r1 = Skin("r1", SkinRarity::Rare),
            r2 = Skin("r2", SkinRarity::Rare), l1 = Skin("l1", SkinRarity::Legendary),
            l2 = Skin("l2", SkinRarity::Legendary);
    // The default is handed over in the middle, so the expected lists also show that it moves to
    // the front.
    void SetUp() override {
        skins.SetSkins({c1, r1, l1, def, c2, r2, l2}, def);
        skins.Init(false);
    }
    // A null entry becomes a visible marker, so a wrong list fails the comparison instead of
    // crashing it.
    static std::vector<std::string> Names(const std::vector<SkinPtr>& list) {
        std::vector<std::string> out;
        for (auto& s : list) out.push_back(s ? s->SkinName : "<none>");
        return out;
    }
};

TEST_F(SkinCatalogueTest, RarityQueriesMatchExactlyAndFollowTheUnlocks) {
    // Together with the default this unlocks three of the seven, leaving c1, r1, r2 and l2.
    skins.UnlockSkin(*c2);
    skins.UnlockSkin(*l1);
    struct Case {
        SkinRarity rarity;
        std::vector<std::string> all, locked;
    };
    // The rarity is compared for equality and no record here carries All, so that row is empty. It
    // does not act as a wildcard; to ask across rarities, call without an argument, as below.
    const Case cases[] = {
        {SkinRarity::Common, {"default", "c1", "c2"}, {"c1"}},
        {SkinRarity::Rare, {"r1", "r2"}, {"r1", "r2"}},
        {SkinRarity::Legendary, {"l1", "l2"}, {"l2"}},
        {SkinRarity::All, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        EXPECT_EQ(Names(skins.GetAllSkinsOf(c.rarity)), c.all);
        EXPECT_EQ(Names(skins.GetAllLockedSkinsOf(c.rarity)), c.locked);
        EXPECT_EQ(skins.GetLockedSkinCountOf(c.rarity), static_cast<int>(c.locked.size()));
    }
    EXPECT_EQ(Names(skins.GetAllLockedSkinsOf()),
              (std::vector<std::string>{"c1", "r1", "r2", "l2"}));
    EXPECT_EQ(skins.GetLockedSkinCountOf(), 4);
}

TEST_F(SkinCatalogueTest, UnlockAndActivateStoreLogAndRefreshTheStates) {
    DebugCapture log;
    skins.UnlockSkin(*r1);
    EXPECT_EQ(PlayerPrefs::GetInt("SkinUnlock_Hoop_r1"), 1);
    EXPECT_TRUE(r1->IsUnlocked);
    // Unlocking a skin does not put it on.
    EXPECT_FALSE(r1->IsActive);

    skins.ActivateSkin(*r1);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop"), "r1");
    EXPECT_EQ(skins.CurrentHoopSkin(), r1);
    EXPECT_TRUE(r1->IsActive);
    // Activating refreshes all records, so the flag of the skin worn before is cleared as well.
    EXPECT_FALSE(def->IsActive);
    EXPECT_EQ(log.Texts(Debug::Level::Info),
              (std::vector<std::string>{"[SkinManager] Skin Unlocked: r1",
                                        "[SkinManager] Skin Activated: r1"}));

    // The bare setters store without refreshing the derived flags.
    skins.SetSkinUnlocked(*r1, false);
    // Locking stores -1 and keeps the key; it reads as locked because it is not 1.
    EXPECT_EQ(PlayerPrefs::GetInt("SkinUnlock_Hoop_r1"), -1);
    EXPECT_FALSE(skins.IsSkinUnlocked(*r1));
    // The flag is now out of date: the store says locked, the record still says unlocked.
    EXPECT_TRUE(r1->IsUnlocked);
    skins.SetCurrentHoopSkin(*l2);
    EXPECT_EQ(skins.GetCurrentSkinOfHoops(), l2);
    EXPECT_TRUE(r1->IsActive);
    // Works out both flags again from the store, which brings the records back in line after the
    // bare setters.
    skins.SetSkinStates();
    EXPECT_FALSE(r1->IsUnlocked || r1->IsActive);
    EXPECT_TRUE(l2->IsActive);
}

TEST_F(SkinCatalogueTest, SkinWithNameComparesExactly) {
    EXPECT_EQ(skins.GetSkinWithName("r2"), r2);
    EXPECT_EQ(skins.GetSkinWithName("default"), def);
    EXPECT_EQ(skins.GetSkinWithName("R2"), nullptr);
    // An empty name finds nothing rather than the default.
    EXPECT_EQ(skins.GetSkinWithName(""), nullptr);
}

TEST_F(SkinCatalogueTest, RandomSkinDrawsOnlyCandidatesAndEachOfThem) {
    // Takes c2 out of the locked draws, so the locked common row has a single candidate.
    skins.UnlockSkin(*c2);
    struct Case {
        const char* name;
        std::function<SkinPtr()> draw;
        std::set<std::string> expected;  // empty: always none
    };
    const Case cases[] = {
        {"locked common", [&] { return skins.GetRandomSkin(SkinRarity::Common, false); }, {"c1"}},
        {"any common",
         [&] { return skins.GetRandomSkin(SkinRarity::Common, true); },
         {"default", "c1", "c2"}},
        {"locked rare", [&] { return skins.GetRandomSkin(SkinRarity::Rare, false); }, {"r1", "r2"}},
        {"all rarity", [&] { return skins.GetRandomSkin(SkinRarity::All, true); }, {}},
        {"any locked", [&] { return skins.GetRandomSkin(false); }, {"c1", "r1", "r2", "l1", "l2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        // Enough draws to see every candidate: with five equally likely ones, a given one is
        // missed with a chance of 0.8 to the power of 200, about 4e-20.
        for (int i = 0; i < 200; ++i) {
            SkinPtr s = c.draw();
            if (c.expected.empty()) {
                ASSERT_EQ(s, nullptr);
                continue;
            }
            ASSERT_TRUE(s);
            seen.insert(s->SkinName);
        }
        // Equality checks both directions: nothing outside the set was drawn and nothing in it was
        // left out.
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(SkinCatalogueTest, EverythingUnlockedLeavesNothingToDraw) {
    skins.AllUnlocked = true;
    // AllUnlocked changes the answers of IsSkinUnlocked at once, but the flags on the records
    // follow only with this call.
    skins.SetSkinStates();
    for (auto& s : skins.AllSkins) EXPECT_TRUE(s->IsUnlocked) << s->SkinName;
    for (SkinRarity r : {SkinRarity::Common, SkinRarity::Rare, SkinRarity::Legendary}) {
        EXPECT_EQ(skins.GetRandomSkin(r, false), nullptr);
        EXPECT_NE(skins.GetRandomSkin(r, true), nullptr);
        EXPECT_EQ(skins.GetLockedSkinCountOf(r), 0);
    }
    // No rarity has a locked skin left, so the draw gives none whichever rarity comes up.
    EXPECT_EQ(skins.GetRandomWeightedSkin(), nullptr);
    EXPECT_TRUE(skins.GetAllLockedSkinsOf().empty());
}

// Two skins of each rarity are locked, so drawing evenly among the skins would give a third each.
// The expected 0.4 can therefore only come from weights on the rarities.
TEST_F(SkinCatalogueTest, WeightedDrawFavoursCommonFourToThreeToThree) {
    std::map<SkinRarity, int> counts;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        SkinPtr s = skins.GetRandomWeightedSkin();
        ASSERT_TRUE(s);
        EXPECT_FALSE(skins.IsSkinUnlocked(*s));
        ++counts[s->Rarity];
    }
    // The standard deviation of such a share over 10000 draws is about 0.005, so 0.02 allows
    // roughly four of them.
    EXPECT_NEAR(counts[SkinRarity::Common] / double(draws), 0.4, 0.02);
    EXPECT_NEAR(counts[SkinRarity::Rare] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts[SkinRarity::Legendary] / double(draws), 0.3, 0.02);

    // A drawn rarity with nothing locked gives none rather than another rarity.
    for (auto& s : {r1, r2}) skins.UnlockSkin(*s);
    int none = 0;
    // The comparison adds 1 for each draw that gave no skin.
    for (int i = 0; i < 2000; ++i) none += skins.GetRandomWeightedSkin() == nullptr;
    // Rare comes up with 0.3 and has nothing locked now, so that share of the draws is empty. With
    // only 2000 draws the deviation is about 0.01, hence the wider margin.
    EXPECT_NEAR(none / 2000.0, 0.3, 0.04);
}

// Checks the authored records themselves, so a new skin record has to keep to the rules below.
TEST(SkinAuthoredCatalogueTest, EveryRecordLoadsAndEachRarityFillsAShopPage) {
    PlayerPrefs::SetStore(nullptr);
    World world;
    auto& skins = world.CreateNode("Game").AddComponent<SkinManager>();
    DebugCapture log;
    skins.Init(false);
    // The message after the check is built only on failure, and then the list has a first element
    // to index.
    EXPECT_TRUE(log.Texts(Debug::Level::Error).empty()) << log.Texts(Debug::Level::Error)[0];
    ASSERT_TRUE(skins.DefaultHoopSkin);
    EXPECT_EQ(skins.AllSkins.front(), skins.DefaultHoopSkin);
    EXPECT_EQ(skins.DefaultHoopSkin->Rarity, SkinRarity::Common);
    std::set<std::string> names, thumbnails;
    for (auto& s : skins.AllSkins) {
        SCOPED_TRACE(s->SkinName);
        // insert reports false for a value already in the set, so this fails on a repeated name;
        // the thumbnails are checked in the same way.
        EXPECT_TRUE(names.insert(s->SkinName).second);
        EXPECT_FALSE(s->Thumbnail.empty());
        EXPECT_TRUE(thumbnails.insert(s->Thumbnail).second);
        EXPECT_TRUE(SkinManager::IsKnobShape(s->KnobShape));
        // Stops the test here if there is no material, since the next line goes through the
        // pointer.
        ASSERT_TRUE(s->Material);
        EXPECT_TRUE(s->Material->HasFloat("_Metallic"));
    }
    for (SkinRarity r : {SkinRarity::Common, SkinRarity::Rare, SkinRarity::Legendary}) {
        SCOPED_TRACE(static_cast<int>(r));
        auto page = skins.GetAllSkinsOf(r);
        // A shop page holds six; the default sits on the common one.
        EXPECT_LE(page.size(), 6u);
        // The default is taken off the common page before counting. Common thus needs at least
        // five records, the other rarities four, and none may have more than six.
        size_t own = page.size() - (r == SkinRarity::Common ? 1 : 0);
        EXPECT_GE(own, 4u);
    }
    // Only the default is unlocked on a fresh install.
    EXPECT_EQ(skins.GetLockedSkinCountOf(), static_cast<int>(skins.AllSkins.size()) - 1);
    PlayerPrefs::SetStore(nullptr);
}

class SkinFolderTest : public SkinManagerTest {
protected:
    // The process id and the test's name keep runs in parallel from sharing a folder. As a member
    // it is ready before the constructor body creates the directories.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tanglo_skins_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SkinFolderTest() {
        std::filesystem::create_directories(root / "skins/pins");
        Assets::SetRoot(root);
    }
    ~SkinFolderTest() override {
        // The root is static, so it is put back before the folder goes; later tests would
        // otherwise look in a deleted directory.
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Init reads it.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root / "skins/pins" / file) << text;
    }
};

TEST_F(SkinFolderTest, BadRecordIsLoggedAndSkippedTheRestLoad) {
    Write("default.json",
          R"({"SkinName": "default", "Material": {"Color": [1, 1, 1]}, "Angle": [0, 90, 0]})");
    // A colour may have four components, as here, or three, as in the default record.
    Write(
        "gold.json",
        R"({"SkinName": "gold", "Rarity": "Legendary", "Material": {"Color": [1, 0.8, 0, 1], "Metallic": 0.9}})");
    // The rarity names no known value; this must cost only this one record.
    Write("bad.json", R"({"SkinName": "bad", "Rarity": "Epic", "Material": {"Color": [1, 1, 1]}})");
    DebugCapture log;
    skins.Init(false);
    ASSERT_EQ(skins.AllSkins.size(), 2u);
    EXPECT_EQ(skins.AllSkins[0]->SkinName, "default");
    EXPECT_EQ(skins.AllSkins[1]->SkinName, "gold");
    EXPECT_EQ(skins.AllSkins[1]->Rarity, SkinRarity::Legendary);
    EXPECT_FLOAT_EQ(skins.AllSkins[1]->Material->GetFloat("_Metallic"), 0.9f);
    EXPECT_EQ(skins.AllSkins[0]->Angle, Vector3(0, 90, 0));
    // The log has to name both the file and the value, so that whoever wrote the record can find
    // it.
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "bad.json"));
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "Epic"));
}

TEST_F(SkinFolderTest, UnknownKnobShapeAndRepeatedNamesAreRefused) {
    Write("default.json", R"({"SkinName": "default", "Material": {"Color": [1, 1, 1]}})");
    // The prefixes set the order of the file names: a-gold comes before b-gold, and its record is
    // the one kept.
    Write("a-gold.json",
          R"({"SkinName": "gold", "KnobShape": "crown", "Material": {"Color": [1, 0.8, 0]}})");
    Write("b-gold.json", R"({"SkinName": "gold", "Material": {"Color": [0, 0, 1]}})");
    Write("c-blob.json",
          R"({"SkinName": "blob", "KnobShape": "blob", "Material": {"Color": [0, 1, 0]}})");
    DebugCapture log;
    skins.Init(false);
    // Of the four files, b-gold is refused for its repeated name and c-blob for its unknown shape,
    // leaving the default and the first gold.
    ASSERT_EQ(skins.AllSkins.size(), 2u);
    EXPECT_EQ(skins.AllSkins[1]->SkinName, "gold");
    EXPECT_EQ(skins.AllSkins[1]->KnobShape, "crown");
    EXPECT_EQ(skins.AllSkins[1]->Material->color(), Color(1, 0.8f, 0, 1));  // the first one kept
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "c-blob.json"));
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "KnobShape"));
    // The repeated name is looked for with its quotes, as it stands in the message.
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "\"gold\""));
}

TEST_F(SkinFolderTest, MissingDefaultRecordGivesAPlainDefault) {
    // The only file, so the default must come from the manager itself.
    Write("gold.json", R"({"SkinName": "gold", "Material": {"Color": [1, 0.8, 0]}})");
    DebugCapture log;
    skins.Init(false);
    ASSERT_TRUE(skins.DefaultHoopSkin);
    EXPECT_EQ(skins.AllSkins.front(), skins.DefaultHoopSkin);
    // The gold record and the default made in place of the missing one, which goes to the front
    // like a loaded one.
    EXPECT_EQ(skins.AllSkins.size(), 2u);
    EXPECT_TRUE(skins.IsCurrentSkillIsDefSkin());
    // The game can go on with the plain default, but its absence is still logged as an error.
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "default skin"));
}

}  // namespace
