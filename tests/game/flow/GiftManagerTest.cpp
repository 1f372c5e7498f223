/*
 * Checks what a gift manager promises, what a claim pays and what losing a gift changes. The tests
 * steer it through three pieces of state: the promised skin name, CurrentGiftType and the unlock
 * flags of the skins. They then read back the promise, the gem balance, the log and the gift
 * screen's nodes. Tests that look at the screen call AtLevel and Show before claiming. Random
 * choices are tested by repetition, as a set of outcomes or as frequencies.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GiftFixture.h"
#include "game/rewards/PreviewSkin.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo::testing {
namespace {

class GiftManagerTest : public GiftFixture {
protected:
    std::string Promised() { return gifts->CurrentSelectedSkinGiftName(); }
    void UnlockAll() {
        for (auto& s : skins->AllSkins) skins->UnlockSkin(*s);
    }
};

TEST_F(GiftManagerTest, InitPromisesALockedSkinOfAnyRarityAndKeepsAPromise) {
    std::set<std::string> promised;
    // If the three skins were equally likely, the chance of missing one in sixty draws would be
    // about 3 x (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        // An empty name forces a new draw; a promise that is still locked would be kept, as the
        // second half of the test shows.
        gifts->SetCurrentSelectedSkinGiftName("");
        gifts->CurrentGiftType = GiftType::Random;
        gifts->Init();
        EXPECT_EQ(gifts->CurrentGiftType, GiftType::Skin);
        promised.insert(Promised());
    }
    EXPECT_EQ(promised, (std::set<std::string>{"ruby", "jade", "gold"}));
    EXPECT_EQ(PlayerPrefs::GetString("CurrentSelectedSkinGiftName"), Promised());

    gifts->SetCurrentSelectedSkinGiftName("gold");
    skins->UnlockSkin(*ruby);
    // Gold is still locked, so it must survive. Jade is locked too, so an update that redrew would
    // soon leave gold.
    for (int i = 0; i < 10; ++i) gifts->UpdateGift();
    EXPECT_EQ(Promised(), "gold");
}

TEST_F(GiftManagerTest, APromiseTheCatalogueNoLongerHasIsReplaced) {
    gifts->SetCurrentSelectedSkinGiftName("retired_skin");
    DebugCapture log;
    gifts->Init();
    EXPECT_TRUE(Promised() == "ruby" || Promised() == "jade" || Promised() == "gold") << Promised();
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "retired_skin"));
}

TEST_F(GiftManagerTest, NothingLockedPromisesNothing) {
    UnlockAll();
    gifts->SetCurrentSelectedSkinGiftName("");
    gifts->Init();
    EXPECT_EQ(Promised(), "");
}

TEST_F(GiftManagerTest, ClaimingTheSkinGiftUnlocksItPresentsItAndPromisesTheNext) {
    AtLevel(5);
    gift->Show();
    gifts->SetCurrentSelectedSkinGiftName("ruby");
    DebugCapture reported;
    gifts->ClaimGift();
    EXPECT_TRUE(reported.Contains(Debug::Level::Info, "WinRewardClaim: Skin_ruby"));
    EXPECT_TRUE(reported.Contains(Debug::Level::Info, "SkinUnlock: ruby"));
    EXPECT_TRUE(skins->IsSkinUnlocked(*ruby));
    EXPECT_TRUE(ruby->IsUnlocked);
    EXPECT_EQ(skins->CurrentHoopSkin(), defaultSkin);  // put on only through UseSkin
    EXPECT_TRUE(Shown(gift->UseSkin));
    EXPECT_EQ(gift->PreviewSkin->shownSkin(), ruby);
    EXPECT_EQ(gift->PreviewSkin->previewObject->sharedMaterial(), ruby->Material);
    EXPECT_TRUE(Promised() == "jade" || Promised() == "gold") << Promised();

    // Once every skin is won, a claim pays gems instead of presenting nothing.
    gifts->ClaimGift();
    // This claim and the one before it win jade and gold in either order. With ruby already won
    // nothing stays locked, which is the state the gem fallback needs.
    gifts->ClaimGift();
    EXPECT_EQ(Promised(), "");
    int gems = PlayerManager::CollectedGemCount();
    DebugCapture log;
    gifts->ClaimGift();
    int paid = PlayerManager::CollectedGemCount() - gems;
    EXPECT_TRUE(paid == 500 || paid == 1000) << paid;
    EXPECT_TRUE(Shown(paid == 500 ? gift->GiftGem500Wrapper : gift->GiftGem1000Wrapper));
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "No skin is promised"));
}

TEST_F(GiftManagerTest, DrawListWeighsFourTwoOneTwoOneAndDropsRaritiesWithNothingLocked) {
    using R = RandomGiftTypes;
    struct Case {
        const char* name;
        std::vector<SkinPtr> unlocked;
        std::vector<R> list;
    };
    // A skin rarity adds its entries while a skin of that rarity is locked, and the gem entries
    // are always there: ten entries in the first case, five in the second, three in the last.
    const Case cases[] = {
        {"all locked",
         {},
         {R::SkinCommon, R::SkinCommon, R::SkinCommon, R::SkinCommon, R::SkinRare, R::SkinRare,
          R::SkinLegendary, R::Gem500, R::Gem500, R::Gem1000}},
        {"only rare locked",
         {jade, gold},
         {R::SkinRare, R::SkinRare, R::Gem500, R::Gem500, R::Gem1000}},
        {"nothing locked", {jade, gold, ruby}, {R::Gem500, R::Gem500, R::Gem1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the flags left by the previous case, so that the list depends on this case's
        // unlocked skins alone.
        for (auto& s : skins->AllSkins) skins->SetSkinUnlocked(*s, s == defaultSkin);
        for (auto& s : c.unlocked) skins->SetSkinUnlocked(*s, true);
        EXPECT_EQ(gifts->RandomGiftDrawList(), c.list);
    }
}

TEST_F(GiftManagerTest, RandomGiftPaysWhatItDrawsAtTheListsOdds) {
    // Only the rare skin locked: 2 in 5 a rare skin, 2 in 5 500 gems, 1 in 5 1000 gems.
    AtLevel(5);
    gift->Show();
    std::map<std::string, int> outcomes;
    const int claims = 1000;
    DebugCapture reported;
    for (int i = 0; i < claims; ++i) {
        // Locks ruby again after a round that won it; otherwise the rare entries would leave the
        // list and the odds would shift to gems.
        for (auto& s : skins->AllSkins) skins->SetSkinUnlocked(*s, s != ruby);
        skins->SetSkinStates();
        gifts->CurrentGiftType = GiftType::Random;
        int gems = PlayerManager::CollectedGemCount();
        gifts->ClaimGift();
        EXPECT_EQ(gifts->CurrentGiftType, GiftType::Skin);
        int paid = PlayerManager::CollectedGemCount() - gems;
        // An unchanged balance identifies a skin gift, since both gem gifts raise it.
        if (paid == 0) {
            ASSERT_TRUE(skins->IsSkinUnlocked(*ruby));
            ASSERT_EQ(gift->PreviewSkin->shownSkin(), ruby);
            ++outcomes["ruby"];
        } else {
            ASSERT_TRUE(paid == 500 || paid == 1000) << paid;
            ASSERT_FALSE(skins->IsSkinUnlocked(*ruby));
            ASSERT_TRUE(Shown(paid == 500 ? gift->GiftGem500Wrapper : gift->GiftGem1000Wrapper));
            ++outcomes[std::to_string(paid)];
        }
    }
    // With 1000 claims the standard deviation of a 0.4 share is about 0.015, so a margin of 0.05
    // is over three deviations wide.
    EXPECT_NEAR(outcomes["ruby"] / double(claims), 0.4, 0.05);
    EXPECT_NEAR(outcomes["500"] / double(claims), 0.4, 0.05);
    EXPECT_NEAR(outcomes["1000"] / double(claims), 0.2, 0.05);
    int gem500 = 0, skinGifts = 0;
    // Adds one for each matching line. The totals must equal the outcomes counted above, so a
    // claim reported twice or under another gift's name fails.
    for (auto& line : reported.Texts(Debug::Level::Info)) {
        gem500 += line == "Sending Analytics: WinRewardClaim: Gift_Gem500";
        skinGifts += line == "Sending Analytics: WinRewardClaim: Gift_ruby";
    }
    EXPECT_EQ(gem500, outcomes["500"]);
    EXPECT_EQ(skinGifts, outcomes["ruby"]);
}

TEST_F(GiftManagerTest, LosingASkinGiftRedrawsTheDrawnGiftKeepsItsPromise) {
    std::set<std::string> after;
    for (int i = 0; i < 60; ++i) {
        // Starting each round from ruby makes the name that follows the result of a single redraw.
        gifts->SetCurrentSelectedSkinGiftName("ruby");
        gifts->LoseGift();
        after.insert(Promised());
    }
    // The new draw may promise the same skin again.
    EXPECT_EQ(after, (std::set<std::string>{"ruby", "jade", "gold"}));

    gifts->SetCurrentSelectedSkinGiftName("gold");
    // The lost gift was the random one, so the promised skin was not what the player gave up; the
    // type still returns to Skin.
    gifts->CurrentGiftType = GiftType::Random;
    gifts->LoseGift();
    EXPECT_EQ(Promised(), "gold");
    EXPECT_EQ(gifts->CurrentGiftType, GiftType::Skin);
}

TEST_F(GiftManagerTest, UnlockingAnUnknownSkinChangesNothing) {
    DebugCapture log;
    // Differs from the catalogue name in case alone, so the lookup must be case-sensitive and must
    // fail before a preference key is written.
    gifts->UnlockSkin("Ruby");
    EXPECT_FALSE(skins->IsSkinUnlocked(*ruby));
    EXPECT_FALSE(PlayerPrefs::HasKey("SkinUnlock_Hoop_Ruby"));
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "Ruby"));
    gifts->UnlockSkin("ruby");
    EXPECT_TRUE(skins->IsSkinUnlocked(*ruby));
}

}  // namespace
}  // namespace tanglo::testing
