// The skin shop played through the sim as a player would: opening it from
// the start screen, swiping its pages, the random unlock and its choosing
// animation, the video for gems, and the hooks that keep it current.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/level/RopeHole.h"
#include "game/flow/GiftManager.h"
#include "game/rope/KnobMesh.h"
#include "game/rewards/PreviewSkin.h"
#include "game/rewards/SkinDataView.h"
#include "game/rewards/SkinScreen.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DKnob.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Node.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/SimFixture.h"

namespace tanglo::testing {
namespace {

using json = nlohmann::json;

// The five skins sold on the shop's first page; the default skin is not among them. The order
// matters in two places: UnlockTable compares whole lists against this one, and the choice test
// leaves its last two, three or five entries locked.
const std::vector<std::string> kCommons = {"coral", "lemon", "lilac", "mint", "sky"};

// Drives the game through sim commands and reads it back through its state. It calls the game's
// own objects directly where the sim would refuse the input or the state does not show enough.
// Launch must come before the other helpers, and OpenShop before a test uses the shop.
class SkinScreenTest : public SimFixture {
protected:
    // A player at level index 2 (the start screen shows) with `gems`, the
    // named skins unlocked, and the shop's video placement ready or not.
    void Launch(int gems, const std::vector<std::string>& unlocked = {}, bool videoReady = true,
                const std::string& videoEnds = "watched") {
        // An unlocked skin is a stored key with the value 1. Names missing from the list get no
        // key at all, so those skins start locked.
        json prefs = {{"LevelKey", 2}, {"GemKey", gems}};
        for (const std::string& name : unlocked) prefs["SkinUnlock_Hoop_" + name] = 1;
        // An empty list leaves the shop's placement without a ready video from the start of the
        // game.
        json ready = videoReady ? json::array({SkinScreen::VideoPlacement}) : json::array();
        Ok(Cmd("start",
               {{"prefs", prefs}, {"ads", {{"ready", ready}, {"rewardedFinish", videoEnds}}}}));
        Ok(Cmd("frames", {{"n", 5}}));
    }
    void OpenShop() {
        // The click needs the start screen, so this follows Launch. The 0.6 s that pass here mean
        // that tests work on the shop some time after the click, not in the same frame.
        Click("StartScreen.HoopSkins");
        Seconds(0.6);
    }
    // Looked up on every call, since several tests launch the game again inside a loop. A
    // reference kept from one round must not be used in the next.
    GameManager& Game() { return *GameManager::Instance(); }
    SkinScreen& Shop() { return *Game().UIManager->SkinScreen; }
    // A copy of the state at this moment. It does not follow later changes, so tests ask again
    // after each step.
    json ShopState() { return State()["shop"]; }
    // The unlocked skins by name, from the stored keys.
    std::vector<std::string> Unlocked() {
        std::vector<std::string> names;
        for (const SkinPtr& s : Game().SkinManager->AllSkins)
            if (Game().SkinManager->IsSkinUnlocked(*s)) names.push_back(s->SkinName);
        return names;
    }
    // The skins unlocked now that were not in `before`, in catalogue order. An empty result means
    // nothing was gained; a skin that was lost would not be reported.
    std::vector<std::string> NewlyUnlocked(const std::vector<std::string>& before) {
        std::vector<std::string> added;
        for (const std::string& name : Unlocked())
            if (std::find(before.begin(), before.end(), name) == before.end())
                added.push_back(name);
        return added;
    }
};

TEST_F(SkinScreenTest, UnlockTable) {
    struct Case {
        const char* name;
        int gems;
        std::vector<std::string> unlocked;
        // Checked one frame after the tap and again once all has settled, so a price taken late or
        // taken twice fails.
        int gemsAfterTap;
        bool animates;
        int newSkins;  // once everything has settled
    };
    // The first page costs 500. So 600 leaves 100 after one purchase, 499 is a single gem short,
    // and 5000 shows that the last refusal comes from having no skin left, not from the balance.
    const std::vector<Case> cases = {
        {"one left: at once, no animation",
         600,
         {"coral", "lemon", "lilac", "mint"},
         100,
         false,
         1},
        {"several left: the price at the tap, the skin at the end", 600, {}, 100, true, 1},
        {"too few gems: nothing bought", 499, {}, 499, false, 0},
        {"nothing left: nothing bought", 5000, kCommons, 5000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.gems, c.unlocked);
        OpenShop();
        // Taken after the shop opens and before the tap, so that the difference holds just what
        // the tap brought.
        std::vector<std::string> before = Unlocked();
        // Kept only to compare addresses. A purchase replaces the level, so nothing may be read
        // through this pointer afterwards.
        Level* board = Game().LevelManager->CurrentLevel.Get();
        // Created before the tap, so that the message looked for at the end of the round falls
        // inside the capture.
        DebugCapture log;
        // A tap that arrives even on a switched-off button (the sim would
        // refuse the click) changes nothing.
        Shop().OnUnlockClicked();
        Ok(Cmd("frames", {{"n", 1}}));
        EXPECT_EQ(State()["gems"], c.gemsAfterTap);
        EXPECT_EQ(ShopState()["choosing"], c.animates);
        if (c.animates) {
            EXPECT_TRUE(NewlyUnlocked(before).empty()) << "unlocked before the end";
        }
        // Only the 499 case comes here: a tap the player cannot afford points to the video as the
        // way to earn gems.
        if (c.gems < 500) {
            EXPECT_TRUE(Tweens::IsTweening(Shop().WatchButton->node()))
                << "the video button was not highlighted";
        }
        // Longer than the longest choice. With five skins locked there are 11 entries, lasting 11
        // x 0.30 + 0.01 x 55 = 3.85 s.
        Seconds(5);
        std::vector<std::string> added = NewlyUnlocked(before);
        // An assertion that stops the test, because added[0] is read below and must exist when a
        // skin is expected.
        ASSERT_EQ(static_cast<int>(added.size()), c.newSkins);
        EXPECT_EQ(State()["gems"], c.gemsAfterTap);
        if (c.newSkins == 1) {
            EXPECT_EQ(State()["activeSkin"], added[0]);
            EXPECT_NE(Game().LevelManager->CurrentLevel.Get(), board) << "level not rebuilt";
            // Ready for the next purchase: too dear with 100 left, or none
            // left to buy.
            if (c.unlocked.empty())
                EXPECT_EQ(ShopState()["unlock"]["look"], "disabled");
            else
                EXPECT_EQ(ShopState()["unlock"]["usable"], false);
        }
        // Holds for every case: the highlight may scale the button for a while but has to leave it
        // at its normal size.
        EXPECT_EQ(Shop().WatchButton->node().localScale(), Vector3(1.f));
        if (c.unlocked == kCommons) {
            EXPECT_EQ(ShopState()["unlock"]["usable"], false);
            EXPECT_TRUE(log.Contains(Debug::Level::Info, "There is no available skin"));
        }
    }
}

TEST_F(SkinScreenTest, EveryLockedCardIsPunchedTwiceAndTheUnlockedOneLast) {
    for (int locked : {2, 3, 5}) {
        SCOPED_TRACE(locked);
        // Unlocks all but the last `locked` names. For 2 that is coral, lemon and lilac, leaving
        // mint and sky; for 5 the list is empty.
        std::vector<std::string> unlocked(kCommons.begin(), kCommons.end() - locked);
        Launch(600, unlocked);
        OpenShop();
        std::vector<std::string> before = Unlocked();
        Click("SkinScreen.Panel.UnlockRandomButton");
        // A reference, read again after the animation to find the winner, so the shop has to keep
        // the order once the choice has ended.
        const auto& order = Shop().lastChoice();
        // Two punches for each locked card and one closing entry for the winner: three locked
        // skins give 7 entries.
        ASSERT_EQ(static_cast<int>(order.size()), 2 * locked + 1);
        std::map<const SkinDataView*, int> punches;
        // Stops before the last entry. The winner is also punched twice like the others, and
        // counting its closing entry would give it three.
        for (size_t i = 0; i + 1 < order.size(); ++i) ++punches[order[i].Get()];
        EXPECT_EQ(static_cast<int>(punches.size()), locked);
        for (auto& [view, count] : punches) {
            EXPECT_EQ(count, 2);
            // Every punched card is still locked at this point, so the screen does not give the
            // winner away at the start.
            EXPECT_EQ(view->viewState(), SkinDataView::ViewState::Locked);
        }
        EXPECT_EQ(ShopState()["unlock"]["usable"], false) << "tappable during the choice";

        // Entry i lasts 0.30 + 0.01 i seconds: 2.31 s for three locked skins.
        double total = 0;
        // Two locked skins come to 1.60 s and five to 3.85 s.
        for (int i = 0; i < 2 * locked + 1; ++i) total += 0.30 + 0.01 * i;
        // Looks 0.1 s before the computed end and then 0.1 s after it. This pins the length of the
        // choice while leaving room for frame steps.
        Seconds(total - 0.1);
        EXPECT_EQ(ShopState()["choosing"], true);
        Seconds(0.2);
        EXPECT_EQ(ShopState()["choosing"], false);
        std::vector<std::string> added = NewlyUnlocked(before);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(order.back()->viewState(), SkinDataView::ViewState::Selected);
        const auto& page = Shop().SkinsData[0];
        const auto& views = Shop().SkinDataViews[0];
        // Views and skins of a page share their index. The loop runs over the skins because a page
        // can have more views than skins. It ties the card that won on screen to the skin that was
        // stored.
        for (size_t i = 0; i < page.size(); ++i) {
            if (views[i] == order.back()) {
                EXPECT_EQ(page[i]->SkinName, added[0]);
            }
        }
    }
}

TEST_F(SkinScreenTest, ClosingTheShopMidChoiceStillDeliversTheSkinPaidFor) {
    Launch(600);
    OpenShop();
    std::vector<std::string> before = Unlocked();
    Click("SkinScreen.Panel.UnlockRandomButton");
    // Half a second falls in the second of 11 entries, which runs from 0.30 to 0.61 s, so the shop
    // closes well before the choice would end.
    Seconds(0.5);
    Click("SkinScreen.Panel.CloseButton");
    // Outlasts what would remain of the 3.85 s choice, so the skin must have arrived by now even
    // with the shop closed.
    Seconds(5);
    json s = State();
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["gems"], 100);
    std::vector<std::string> added = NewlyUnlocked(before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(s["activeSkin"], added[0]);
    // Opened again, the shop shows it bought and worn.
    OpenShop();
    // Starts false, so the check also fails when the skin is missing from the page.
    bool selected = false;
    json commons = ShopState()["items"][0];
    for (const json& item : commons)
        if (item["skin"] == added[0]) selected = item["view"] == "selected";
    EXPECT_TRUE(selected);
}

TEST_F(SkinScreenTest, ChoosingAnUnlockedSkinRebuildsTheBoardWithKnobsWearingIt) {
    Launch(0, {"mint"});
    OpenShop();
    Level* board = Game().LevelManager->CurrentLevel.Get();
    // Item names count pages and cards from 1, while OnItemClicked and the state's lists count
    // from 0: Item.1.5 below is items[0][4].
    Click("SkinScreen.Item.1.1");  // the default, already worn: nothing
    EXPECT_EQ(Game().LevelManager->CurrentLevel.Get(), board);
    // Called directly to get past the button, so the handler itself has to turn down a locked
    // skin.
    Shop().OnItemClicked(0, 2);  // locked (its button is switched off too)
    EXPECT_EQ(State()["activeSkin"], "default");
    EXPECT_EQ(Game().LevelManager->CurrentLevel.Get(), board);

    Click("SkinScreen.Item.1.5");  // mint
    json s = State();
    EXPECT_EQ(s["activeSkin"], "mint");
    EXPECT_EQ(s["shop"]["items"][0][4]["view"], "selected");
    EXPECT_EQ(s["shop"]["items"][0][0]["view"], "unlocked");
    Level* rebuilt = Game().LevelManager->CurrentLevel.Get();
    ASSERT_NE(rebuilt, board);
    SkinPtr mint = Game().SkinManager->GetSkinWithName("mint");
    // Without holes the loop below would check nothing and still pass.
    ASSERT_FALSE(rebuilt->RopeHoles().empty());
    // Both the shape and the material are compared on every knob, since a skin sets the two
    // separately.
    for (const Ref<RopeHole>& hole : rebuilt->RopeHoles()) {
        Node* body = hole->Rope->Knob->node().Find("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetComponent<MeshFilter>()->mesh(), KnobMesh::For(mint->KnobShape));
        EXPECT_EQ(body->GetComponent<MeshRenderer>()->sharedMaterial(), mint->Material);
    }
    EXPECT_EQ(Shop().PreviewSkin->shownSkin(), mint);
}

TEST_F(SkinScreenTest, TheVideoPaysOnlyWhenWatchedToTheEnd) {
    for (const char* ending : {"watched", "closed"}) {
        SCOPED_TRACE(ending);
        bool watched = std::string(ending) == "watched";
        Launch(300, {}, true, ending);
        OpenShop();
        EXPECT_EQ(ShopState()["unlock"]["look"], "disabled");
        // Reads out the events so far, so that the next read covers only what the video brings.
        Run(Cmd("events"));
        Click("SkinScreen.Panel.WatchButton");
        EXPECT_EQ(ShopState()["watch"]["usable"], false);  // the 0.5 s guard
        // Goes round the switched-off button to the handler; the count of one opened video below
        // shows that the second tap is ignored.
        Shop().OnWatchForGemClicked();                     // a second tap inside it
        Seconds(8);
        json events = Run(Cmd("events"))["events"];
        int opened = 0, paidEvents = 0;
        for (const json& e : events) {
            if (e["type"] == "open" && e["placement"] == SkinScreen::VideoPlacement) ++opened;
            if (e["type"] == "custom" && e["name"] == "Video" &&
                e["value"] == SkinScreen::VideoPlacement)
                ++paidEvents;
        }
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(paidEvents, watched ? 1 : 0);
        json s = State();
        // A watched video adds 250 gems: 300 becomes 550, enough for the price of 500, so the
        // unlock button changes its look as well. A closed one leaves 300 and the button disabled.
        EXPECT_EQ(s["gems"], watched ? 550 : 300);
        EXPECT_EQ(s["texts"]["SkinScreen.GemCountWrapper.GemCountText"], watched ? "550" : "300");
        EXPECT_EQ(s["shop"]["unlock"]["look"], watched ? "default" : "disabled");
        // The button comes back after either ending, so a video closed early does not block
        // another try.
        EXPECT_EQ(s["shop"]["watch"]["usable"], true);
    }
}

TEST_F(SkinScreenTest, TheLoadingSpinnerTurnsOnceEveryTwoSecondsHoweverOftenItIsAsked) {
    Launch(0);
    OpenShop();
    Node& spinner = *Shop().watchButtonLoading->node().GetChild(0);
    // The second round asks three more times while the spinner is already turning. Turns that
    // added up would carry it past the expected quarter.
    for (int calls : {1, 3}) {
        SCOPED_TRACE(calls);
        for (int i = 0; i < calls; ++i) Shop().UpdateWatchButtonState(false);
        EXPECT_EQ(ShopState()["watch"]["loading"], true);
        float from = spinner.eulerAngles().z;
        Seconds(0.5);  // a quarter turn
        // Adding 720 keeps the difference positive when the angle wraps. From 350 to 80 gives -270
        // + 720 = 450, and the remainder by 360 is 90. A turn the other way would give 270 and
        // fail.
        float turned = std::fmod(spinner.eulerAngles().z - from + 720.f, 360.f);
        // At 180 degrees a second, the 3 degrees allowed are one sixtieth of a second.
        EXPECT_NEAR(turned, 90.f, 3.f);
    }
    Shop().UpdateWatchButtonState(true);
    EXPECT_EQ(ShopState()["watch"]["loading"], false);
}

TEST_F(SkinScreenTest, TheVideoButtonShowsOnlyWhenThePlacementIsReadyAtShow) {
    Launch(0, {}, false);
    OpenShop();
    EXPECT_EQ(ShopState()["watch"]["shown"], false);
    // A second launch in the same test starts the game again with the video ready, so the two
    // openings differ in that alone.
    Launch(0, {}, true);
    OpenShop();
    EXPECT_EQ(ShopState()["watch"]["shown"], true);
}

TEST_F(SkinScreenTest, ASwipeChangesThePageAndItsPrice) {
    Launch(600);
    OpenShop();
    json shop = ShopState();
    EXPECT_EQ(shop["page"], 1);
    EXPECT_EQ(shop["unlock"]["cost"], "500");
    // Across the cards, right to left: on to the rare page.
    Ok(Cmd("swipe", {{"from", {900, 900}}, {"to", {200, 900}}, {"frames", 12}}));
    Seconds(0.5);
    shop = ShopState();
    EXPECT_EQ(shop["page"], 2);
    EXPECT_EQ(shop["title"], "RARE");
    EXPECT_EQ(shop["unlock"]["cost"], "1000");
    // The 600 gems cover the first page's 500 but not this page's 1000, so the same balance gives
    // a different look on each page.
    EXPECT_EQ(shop["unlock"]["look"], "disabled");
    EXPECT_EQ(Shop().currentRarity(), SkinRarity::Rare);
    Ok(Cmd("swipe", {{"from", {200, 900}}, {"to", {900, 900}}, {"frames", 12}}));
    Seconds(0.5);
    shop = ShopState();
    EXPECT_EQ(shop["page"], 1);
    EXPECT_EQ(shop["unlock"]["cost"], "500");
    EXPECT_EQ(shop["unlock"]["look"], "default");
    EXPECT_EQ(State()["activeSkin"], "default") << "the swipe tapped a card";
}

TEST_F(SkinScreenTest, ANewPlayerBuysACommonSkinAndWearsItOnTheBoard) {
    Launch(600);
    OpenShop();
    json s = State();
    EXPECT_EQ(s["screen"], "Skins");
    EXPECT_EQ(s["texts"]["SkinScreen.GemCountWrapper.GemCountText"], "600");
    Ok(Cmd("swipe", {{"from", {900, 900}}, {"to", {200, 900}}, {"frames", 10}}));
    Seconds(0.5);
    Ok(Cmd("swipe", {{"from", {200, 900}}, {"to", {900, 900}}, {"frames", 10}}));
    Seconds(0.5);
    // Drops the events of opening and swiping, so that the list below holds only those from the
    // purchase onwards.
    Run(Cmd("events"));
    Click("SkinScreen.Panel.UnlockRandomButton");
    EXPECT_EQ(State()["gems"], 100);
    // Just beyond the 3.85 s that a choice among five locked skins takes.
    Seconds(4);
    std::string worn = State()["activeSkin"];
    // The choice is random, so the test accepts any skin of the first page and uses the name it
    // finds from here on.
    EXPECT_NE(std::find(kCommons.begin(), kCommons.end(), worn), kCommons.end());
    std::vector<std::string> ids;
    json events = Run(Cmd("events"))["events"];
    for (const json& e : events)
        if (e["sdk"] == "analytics" && e["type"] == "custom") ids.push_back(e["id"]);
    // The whole list is compared, so a second custom analytics event would fail as well as a wrong
    // one.
    EXPECT_EQ(ids, std::vector<std::string>{"SkinUnlock:" + worn + ":SkinPage:2"});
    Click("SkinScreen.Panel.CloseButton");
    Seconds(0.5);
    s = State();
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["shop"]["open"], false);
    EXPECT_EQ(s["texts"]["StartScreen.GemCountWrapper.GemCountText"], "100");
    SkinPtr skin = Game().SkinManager->GetSkinWithName(worn);
    for (const Ref<RopeHole>& hole : Game().LevelManager->CurrentLevel->RopeHoles())
        EXPECT_EQ(
            hole->Rope->Knob->node().Find("Body")->GetComponent<MeshRenderer>()->sharedMaterial(),
            skin->Material);
}

TEST_F(SkinScreenTest, ThePolicyButtonsOpenThePublishersPagesAndNothingElse) {
    Launch(0);
    OpenShop();
    Run(Cmd("events"));
    Click("SkinScreen.Panel.CustomPolicy");
    Click("SkinScreen.Panel.SceretPolicy");
    std::vector<std::string> pages;
    json events = Run(Cmd("events"))["events"];
    // Collects the publisher's calls in order; the default of an empty text covers events that
    // carry no address. Comparing the full list then catches a swapped, repeated or additional
    // page.
    for (const json& e : events)
        if (e["sdk"] == "publisher")
            pages.push_back(e["type"].get<std::string>() + " " + e.value("url", ""));
    EXPECT_EQ(pages, (std::vector<std::string>{"userAgreement https://tanglo.example/terms",
                                               "privacyPolicy https://tanglo.example/privacy"}));
    EXPECT_EQ(State()["screen"], "Skins");
}

TEST_F(SkinScreenTest, TheGameKeepsTheOpenShopCurrent) {
    // 400 gems are below the price of 500, so the unlock button starts out disabled and the reward
    // has to change it without the shop being reopened.
    Launch(400, {"jade"});
    OpenShop();
    // A rewarded video ends elsewhere: the balance now covers the price.
    Game().OnRewardedFinished(RewardType::Gem);
    EXPECT_EQ(ShopState()["unlock"]["look"], "default");
    // A gift hands over a skin.
    Game().GiftManager->UnlockSkin("ruby");
    EXPECT_EQ(ShopState()["items"][1][2]["view"], "unlocked");
    // The catalogue activates one.
    SkinPtr jade = Game().SkinManager->GetSkinWithName("jade");
    Game().SkinManager->ActivateSkin(*jade);
    EXPECT_EQ(ShopState()["items"][1][1]["view"], "selected");
    // The ads change their mind about the video.
    Game().RefreshRewardedAdButtons();
    // Compared with what the ads answer now, so the check holds whichever way they decide: the
    // button shows loading exactly when no video should be offered.
    EXPECT_EQ(ShopState()["watch"]["loading"],
              !Game().Ads->ShouldOfferRewardedVideo(RewardType::Gem));
}

TEST_F(SkinScreenTest, BadItemNamesAreRefusedClearly) {
    Launch(0);
    OpenShop();
    // One page too many, one card too many, and a page 0, which is wrong because counting starts
    // at 1. Run hands back the reply with its error, so the wording can be checked.
    for (const char* target : {"SkinScreen.Item.4.1", "SkinScreen.Item.1.7", "SkinScreen.Item.0.1"})
        EXPECT_NE(Run(Cmd("click", {{"target", target}}))["error"].get<std::string>().find(
                      "pages 1..3 of items 1..6"),
                  std::string::npos)
            << target;
    EXPECT_NE(Run(Cmd("click", {{"target", "SkinScreen.Item.x"}}))["error"].get<std::string>().find(
                  "SkinScreen.Item.PAGE.ITEM"),
              std::string::npos);
    // A page with five skins hides its sixth view.
    EXPECT_NE(
        Run(Cmd("click", {{"target", "SkinScreen.Item.2.6"}}))["error"].get<std::string>().find(
            "is hidden"),
        std::string::npos);
    // The target point is missing and the frame count is zero. Reading an absent error gives null,
    // so anything else means the command was refused.
    EXPECT_NE(Run(Cmd("swipe", {{"from", {1, 2}}, {"frames", 0}}))["error"], nullptr);
}

}  // namespace
}  // namespace tanglo::testing
