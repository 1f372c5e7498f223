/*
 * Drives the gift screen through clicks and direct calls, then steps the world's clock to check
 * its layout, timed reveals, ads, payments and animations. Show sets up the offer and starts the
 * delayed no-thanks button, a claimed gift replaces the offer with a skin or gem presentation, and
 * the ways off build the next board. Most tests therefore call AtLevel before Show, and keep the
 * old Board pointer to notice when it is replaced. Delays are checked by stepping to just before
 * and just after the moment they end. Loops reuse one world, so their cases restore balances, ads
 * and recorded events themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GiftFixture.h"
#include "game/native/GameSoundBank.h"
#include "game/native/SoundManager.h"
#include "game/native/TapticManager.h"
#include "game/rewards/PreviewSkin.h"
#include "platform/audio/SoundService.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIPath.h"

namespace tanglo::testing {
namespace {

class GiftScreenTest : public GiftFixture {
protected:
    // Reads the text of the button's first child, so the label has to stay the first child for the
    // fade checks to work.
    float LabelAlpha(const Ref<Button>& b) {
        return b->node().GetChild(0)->GetComponent<Text>()->color().a;
    }
    float FillWidth() { return gift->FillImage->rectTransform().sizeDelta().x; }
};

TEST_F(GiftScreenTest, BuiltAsAPortraitLayoutWithEveryNodeNamedAfterItsField) {
    struct Field {
        const char* path;
        Node* node;
    };
    const Field fields[] = {
        {"GiftScreen/GetMoreProgress", &gift->GetMoreProgress->node()},
        {"GiftScreen/LoseGift", &gift->LoseGift->node()},
        {"GiftScreen/Claim", &gift->Claim->node()},
        {"GiftScreen/TapToContinue", &gift->TapToContinue->node()},
        {"GiftScreen/TapToContinueWithOutUsingSkin", &gift->TapToContinueWithOutUsingSkin->node()},
        {"GiftScreen/UseSkin", &gift->UseSkin->node()},
        {"GiftScreen/progressBarPivot/AddProgressAmount", &gift->AddProgressAmount->node()},
        {"GiftScreen/skinPreview", gift->skinPreview.Get()},
        {"GiftScreen/randomGiftPreview", gift->randomGiftPreview.Get()},
        {"GiftScreen/progressBarPivot", gift->progressBarPivot.Get()},
        {"GiftScreen/GiftGem500Wrapper", gift->GiftGem500Wrapper.Get()},
        {"GiftScreen/GiftGem1000Wrapper", gift->GiftGem1000Wrapper.Get()},
        {"GiftScreen/GemLerpPosition", gift->GemLerpPosition.Get()},
        {"GiftScreen/GemSpawnPosition", gift->GemSpawnPosition.Get()},
        {"GiftScreen/progressBarPivot/FillImage", &gift->FillImage->node()},
        {"GiftScreen/progressBarPivot/ProgressAmount", &gift->ProgressAmount->node()},
        {"GiftScreen/skinPreview/PreviewSkin", &gift->PreviewSkin->node()},
        {"GiftScreen/MsgAd", &gift->MsgAd->node()},
    };
    Node& canvas = *world.FindNode("Canvas");
    for (const Field& f : fields) {
        SCOPED_TRACE(f.path);
        ASSERT_NE(f.node, nullptr);
        EXPECT_EQ(UIPath::Find(canvas, f.path), f.node);
    }
    // Looked up from the world and not by a path under the canvas, because the previewed model is
    // a scene object with its own parent.
    EXPECT_EQ(world.FindNode("GiftPreviewEnvironment"), gift->GiftPreviewEnvironment.Get());
    ASSERT_EQ(gift->FloatingGems.size(), static_cast<size_t>(GiftScreen::FloatingGemCount));
    EXPECT_EQ(UIPath::Find(canvas, "GiftScreen/FloatingGems/Gem0"), gift->FloatingGems[0].Get());

    // Every piece lies on a 1080 x 1920 screen, and the controls shown
    // together do not overlap.
    gift->node().SetActive(true);
    for (const Field& f : fields) {
        Rect r = RectTransform::Of(*f.node)->screenRect();
        // The half unit on each side absorbs rounding in the layout arithmetic.
        EXPECT_TRUE(r.x >= -0.5f && r.xMax() <= 1080.5f && r.y >= -0.5f && r.yMax() <= 1920.5f)
            << f.path << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
    }
    // Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so
    // buttons that merely touch pass: spans 0 to 100 and 100 to 200 fail the test 100 < 100.
    auto overlap = [](const Ref<Button>& a, const Ref<Button>& b) {
        Rect ra = a->GetComponent<RectTransform>()->screenRect();
        Rect rb = b->GetComponent<RectTransform>()->screenRect();
        return ra.x < rb.xMax() && rb.x < ra.xMax() && ra.y < rb.yMax() && rb.y < ra.yMax();
    };
    EXPECT_FALSE(overlap(gift->Claim, gift->LoseGift));
    EXPECT_FALSE(overlap(gift->UseSkin, gift->TapToContinue));
    EXPECT_FALSE(overlap(gift->Claim, gift->TapToContinue));
    EXPECT_EQ(gift->PreviewSkin->previewObject->node().parent(),
              gift->GiftPreviewEnvironment.Get());
    // Out of the board camera's view.
    Vector3 model = gift->PreviewSkin->previewObject->node().position();
    // The visible part of a viewport runs from 0 to 1 on both axes. The check demands half a
    // screen more on each side, which leaves room for the model's own size around its centre.
    Vector3 seen = camera->WorldToViewportPoint(model);
    EXPECT_FALSE(seen.x >= -0.5f && seen.x <= 1.5f && seen.y >= -0.5f && seen.y <= 1.5f);
}

TEST_F(GiftScreenTest, ClaimIsOfferedOnlyForAReadyVideoFromIndexFive) {
    struct Case {
        int level;
        bool videoReady;
        bool claim;
    };
    // The last case has a ready video one index too low, so it fails if the level condition is
    // dropped; the second does the same for the video condition.
    const Case cases[] = {{5, true, true}, {5, false, false}, {12, true, true}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.videoReady ? " ready" : " not ready"));
        // Readiness has to be set before Show, which is where the screen decides whether to offer
        // Claim.
        if (c.videoReady)
            NotReady({});
        else
            NotReady({"double_mfzs"});
        AtLevel(c.level);
        gift->Show();
        EXPECT_TRUE(gift->node().activeInHierarchy());
        EXPECT_FLOAT_EQ(gift->GetComponent<CanvasGroup>()->alpha(), 1.f);
        EXPECT_EQ(Shown(gift->Claim), c.claim);
        EXPECT_FALSE(Shown(gift->LoseGift));
        gift->Hide();
    }
}

TEST_F(GiftScreenTest, NoThanksAppearsAfterOneAndAHalfSecondsAndStaysFaint) {
    NotReady({"double_mfzs"});
    AtLevel(5);
    gift->Show();
    EXPECT_FALSE(Shown(gift->Claim));
    // Steps to 1.45 s and then 1.55 s enclose the 1.5 s delay, with 0.05 s to spare on either side
    // for whole frames.
    world.StepSeconds(1.45);
    EXPECT_FALSE(Shown(gift->LoseGift));
    world.StepSeconds(0.1);
    ASSERT_TRUE(Shown(gift->LoseGift));
    EXPECT_LT(LabelAlpha(gift->LoseGift), 0.1f);  // fading in from transparent
    world.StepSeconds(0.5);
    EXPECT_NEAR(LabelAlpha(gift->LoseGift), 0.3f, 1e-4f);
    // Catches a fade that runs on towards full opacity instead of resting at 0.3.
    world.StepSeconds(2);
    EXPECT_NEAR(LabelAlpha(gift->LoseGift), 0.3f, 1e-4f);
}

TEST_F(GiftScreenTest, ShowPutsTheNativeAdInASlotOfAdAspectAndHideTakesItAway) {
    AtLevel(5);
    gift->Show();
    Vector2 size = gift->MsgAd->sizeDelta();
    // The height follows from the width, so a slot 1000 wide must be 560 high.
    EXPECT_FLOAT_EQ(size.y, size.x * 0.56f);
    auto natives = Sent("openNative");
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0]["placement"], "load_msg");
    EXPECT_EQ(natives[0]["rect"], gift->MsgAd->node().Path());
    EXPECT_TRUE(natives[0]["shown"]);

    gift->Hide();
    EXPECT_FALSE(gift->node().activeSelf());
    EXPECT_FLOAT_EQ(gift->GetComponent<CanvasGroup>()->alpha(), 0.f);
    auto closes = Sent("close");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]["placement"], "load_msg");
    EXPECT_EQ(Sent("openNative").size(), 1u);

    // Below the gift levels the win screen only hides it: no ad either way.
    AtLevel(4);
    gift->Hide();
    // Still the one close from before: at index 4 Hide must not close an ad that no Show opened.
    EXPECT_EQ(Sent("close").size(), 1u);
}

TEST_F(GiftScreenTest, HidingDropsThePendingNoThanksAndShowingAgainStartsAfresh) {
    AtLevel(6);
    gift->Show();
    world.StepSeconds(1);
    gift->Hide();
    gift->Show();
    // The dropped reveal would have fired 0.5 s into this second show, so it would be visible by
    // now; the new one is due at 1.5 s and is found at 1.6 s.
    world.StepSeconds(1);
    EXPECT_FALSE(Shown(gift->LoseGift)) << "the first show's reveal came through";
    world.StepSeconds(0.6);
    EXPECT_TRUE(Shown(gift->LoseGift));
}

TEST_F(GiftScreenTest, EachWayOffBuildsTheNextLevelAndPaysItsGems) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        int gems;
        bool interstitial;
    };
    // Declining and an unwatched video share one outcome, 100 gems and an interstitial. A watched
    // video pays 300 and skips the interstitial.
    const Case cases[] = {
        {"no thanks button",
         [&] {
             world.StepSeconds(1.6);
             ASSERT_EQ(input->Click("GiftScreen/LoseGift"), "");
         },
         100, true},
        {"claim video watched", [&] { gift->VideoReward(true); }, 300, false},
        {"claim video not watched", [&] { gift->VideoReward(false); }, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerManager::SetCollectedGemCount(40);
        PlayerManager::SetCurrentGiftProgress(60);
        gifts->SetCurrentSelectedSkinGiftName("ruby");
        AtLevel(7);
        Level* before = Board();
        // Dropping both the events already read and those still queued keeps the previous case's
        // ads out of the counts below.
        seen.clear();
        events->Drain();
        gift->Show();
        c.leave();
        EXPECT_NE(Board(), before) << "no next level";
        // Leaving builds the board for index 7 but does not advance the index again; the win
        // screen has already done that.
        EXPECT_EQ(players->CurrentLevel(), 7);
        EXPECT_EQ(PlayerManager::CollectedGemCount(), 40 + c.gems);
        EXPECT_EQ(GemText(), std::to_string(40 + c.gems));
        std::vector<std::string> opened = OpenedPlacements();
        EXPECT_EQ(opened, c.interstitial ? std::vector<std::string>{"level_win"}
                                         : std::vector<std::string>{});
        auto custom = Sent("custom");
        if (c.interstitial) {
            EXPECT_TRUE(custom.empty());
            // Taking the no-thanks way gives the gift up: progress returns to 0 and the promise is
            // drawn anew, so ruby may come up again. The watched video leaves both as they were.
            EXPECT_EQ(PlayerManager::CurrentGiftProgress(), 0);
            std::string promised = gifts->CurrentSelectedSkinGiftName();
            EXPECT_TRUE(promised == "ruby" || promised == "jade" || promised == "gold") << promised;
        } else {
            ASSERT_EQ(custom.size(), 1u);
            EXPECT_EQ(custom[0]["name"], "Video");
            EXPECT_EQ(custom[0]["value"], "double_mfzs");
            EXPECT_EQ(PlayerManager::CurrentGiftProgress(), 60);
            EXPECT_EQ(gifts->CurrentSelectedSkinGiftName(), "ruby");
        }
        // Close whatever ad came up, so the next case starts clean.
        world.Service<AdPresenter>().Hide("level_win");
        gift->Hide();
    }
}

TEST_F(GiftScreenTest, ClaimPlaysTheVideoAndAWatchedOnePaysThreeHundred) {
    PlayerManager::SetCollectedGemCount(10);
    AtLevel(5);
    world.StepSeconds(2);
    gift->Show();
    Level* before = Board();
    ASSERT_EQ(input->Click("GiftScreen/Claim"), "");
    // The accepted click stamps the time that later clicks are measured against.
    EXPECT_NEAR(gift->clickTime, world.time().time, 1e-3);
    EXPECT_EQ(OpenedPlacements(), std::vector<std::string>{"double_mfzs"});
    // Closing after the countdown counts as watched, so the balance goes from 10 to 310. Closing
    // sooner takes the no-thanks way, as the next test shows.
    world.StepSeconds(5.1);  // the video's countdown
    ASSERT_EQ(input->Click("AdOverlay/Close"), "");
    EXPECT_NE(Board(), before);
    EXPECT_EQ(PlayerManager::CollectedGemCount(), 310);
    EXPECT_EQ(OpenedPlacements(), std::vector<std::string>{"double_mfzs"});  // no interstitial
}

TEST_F(GiftScreenTest, AVideoClosedEarlyOrGoneUnreadyCountsAsNoThanks) {
    struct Case {
        const char* name;
        bool readyAtClick;
    };
    for (const Case& c : {Case{"closed early", true}, Case{"not ready at the click", false}}) {
        SCOPED_TRACE(c.name);
        PlayerManager::SetCollectedGemCount(10);
        NotReady({});
        AtLevel(5);
        // The previous case's click was accepted and stamped clickTime. Two seconds carry the
        // clock past the one-second window, so that this case's click is not ignored.
        world.StepSeconds(2);
        gift->Show();
        seen.clear();
        events->Drain();
        // Taken away after Show, so the Claim button is still on screen although its video has
        // gone.
        if (!c.readyAtClick) NotReady({"double_mfzs"});
        ASSERT_EQ(input->Click("GiftScreen/Claim"), "");
        if (c.readyAtClick) {
            world.StepSeconds(1);
            ASSERT_EQ(input->Click("AdOverlay/Close"), "");
        }
        EXPECT_EQ(PlayerManager::CollectedGemCount(), 110);
        std::vector<std::string> opened = OpenedPlacements();
        // Compares the last placement because the case closed early opened the video first, while
        // the other has no video to open.
        EXPECT_EQ(opened.back(), "level_win");
        world.Service<AdPresenter>().Hide("level_win");
        gift->Hide();
    }
}

TEST_F(GiftScreenTest, ClaimClicksCloserThanASecondApartAreIgnored) {
    NotReady({});
    AtLevel(5);
    world.StepSeconds(2);
    // The screen was shown while the video was ready, so Claim stays clickable after this change.
    gift->Show();
    // The video is gone by the click, so each accepted click ends at once
    // in the no-thanks path.
    NotReady({"double_mfzs", "level_win"});
    seen.clear();
    events->Drain();
    ASSERT_EQ(input->Click("GiftScreen/Claim"), "");
    float first = gift->clickTime;
    EXPECT_NEAR(first, world.time().time, 1e-3);
    world.StepSeconds(0.5);
    ASSERT_EQ(input->Click("GiftScreen/Claim"), "");
    // The button still receives this click at 0.5 s, but the screen must leave the stamp alone.
    // Restamping would keep pushing the window forward for a player who taps quickly.
    EXPECT_EQ(gift->clickTime, first);
    EXPECT_EQ(Sent("isReady").size(), 1u) << "the second click asked for a video";
    // Brings the gap to 1.1 s after the first click, just outside the window, so the third click
    // is accepted and stamped.
    world.StepSeconds(0.6);
    ASSERT_EQ(input->Click("GiftScreen/Claim"), "");
    EXPECT_GT(gift->clickTime, first + 1.f);
}

TEST_F(GiftScreenTest, SkinGiftShowsThePreviewAndOnlyTheLatestSkinCanBePutOn) {
    AtLevel(5);
    gift->Show();
    gift->OnSkinGiftClaimed("ruby");
    EXPECT_TRUE(Shown(gift->PreviewSkin));
    EXPECT_TRUE(Shown(gift->GiftPreviewEnvironment));
    EXPECT_TRUE(Shown(gift->UseSkin));
    EXPECT_TRUE(Shown(gift->TapToContinue));
    EXPECT_FALSE(Shown(gift->progressBarPivot));
    EXPECT_FALSE(Shown(gift->randomGiftPreview));
    EXPECT_FALSE(Shown(gift->Claim));
    // Long enough for the reveal scheduled by Show at 1.5 s to have appeared had the claim not
    // cancelled it.
    world.StepSeconds(2);
    EXPECT_FALSE(Shown(gift->LoseGift)) << "the no-thanks reveal was not cancelled";
    MeshRenderer& model = *gift->PreviewSkin->previewObject;
    EXPECT_EQ(model.sharedMaterial(), ruby->Material);
    EXPECT_NEAR(model.node().eulerAngles().z, 20.f, 1e-3f);

    // A second gift reuses the same preview object, so the reference taken above must now carry
    // jade's material, and UseSkin must put on jade instead of ruby.
    gift->OnSkinGiftClaimed("jade");
    EXPECT_EQ(model.sharedMaterial(), jade->Material);
    Level* before = Board();
    ASSERT_EQ(input->Click("GiftScreen/UseSkin"), "");
    EXPECT_EQ(skins->CurrentHoopSkin(), jade);
    EXPECT_NE(Board(), before);
    EXPECT_TRUE(jade->IsActive);
    gift->Hide();
    EXPECT_FALSE(Shown(gift->GiftPreviewEnvironment)) << "still filming a hidden preview";
}

TEST_F(GiftScreenTest, TapToContinueLeavesTheSkinAsItWas) {
    AtLevel(5);
    gift->Show();
    gift->OnSkinGiftClaimed("gold");
    Level* before = Board();
    ASSERT_EQ(input->Click("GiftScreen/TapToContinue"), "");
    // Both buttons lead to the next board; what separates them is whether the hoop skin changes.
    EXPECT_NE(Board(), before);
    EXPECT_EQ(skins->CurrentHoopSkin(), defaultSkin);
}

TEST_F(GiftScreenTest, GemGiftShowsItsPictureFliesTheGemsCountsAndMovesOn) {
    struct Case {
        int amount;
        bool picture500;
    };
    // The 750 case shows that the 500 picture is picked by an exact match and that other amounts
    // fall back to the 1000 picture.
    for (const Case& c : {Case{500, true}, Case{1000, false}, Case{750, false}}) {
        SCOPED_TRACE(c.amount);
        TapticManager::TapticEnabled = true;
        GameSoundBank::Fill(world.Service<SoundService>());
        SoundManager::SetEnabled(true);
        // The screen is told the amount after the balance has grown, so it must work back to 200
        // for the count to start there.
        PlayerManager::SetCollectedGemCount(200 + c.amount);  // the gift has been paid
        AtLevel(5);
        gift->Show();
        Level* before = Board();
        gift->OnGemGiftClaimed(c.amount);
        EXPECT_EQ(Shown(gift->GiftGem500Wrapper), c.picture500);
        EXPECT_EQ(Shown(gift->GiftGem1000Wrapper), !c.picture500);
        EXPECT_FALSE(Shown(gift->progressBarPivot) || Shown(gift->randomGiftPreview) ||
                     Shown(gift->Claim) || Shown(gift->PreviewSkin));
        // The counter belongs to the start screen and is borrowed by moving its node under the
        // gift screen, which keeps it visible during the presentation.
        EXPECT_EQ(start->GemCountWrapper->parent(), &gift->node());
        EXPECT_TRUE(start->GemCountWrapper->activeInHierarchy());
        for (auto& gem : gift->FloatingGems) EXPECT_FALSE(gem->activeSelf());

        // The gems and the count both wait one second, so this is 0.05 s into them. For 500 gems
        // the counter should read about 225 here, 475 half a second later and 700 at the end.
        world.StepSeconds(1.05);
        Vector3 spawn = gift->GemSpawnPosition->position();
        for (auto& gem : gift->FloatingGems) {
            EXPECT_TRUE(gem->activeSelf());
            EXPECT_LE(glm::length(Vector2(gem->position()) - Vector2(spawn)), 200.f + 1e-3f);
        }
        // Counting from the balance before the gift, linearly over a second.
        EXPECT_NEAR(std::stoi(GemText()), 200 + c.amount * 0.05, 1.0);
        world.StepSeconds(0.5);
        EXPECT_NEAR(std::stoi(GemText()), 200 + c.amount * 0.55, 1.0);
        world.StepSeconds(0.5);
        EXPECT_EQ(GemText(), std::to_string(200 + c.amount));
        world.StepSeconds(1.1);  // 3.15 s after the claim
        EXPECT_EQ(Board(), before);
        // Reaches 3.25 s, so the next board is built between 3.15 s and 3.25 s, while the latest
        // gems may still be flying. The flight must therefore outlive the change of board.
        world.StepSeconds(0.1);
        EXPECT_NE(Board(), before);
        world.StepSeconds(0.1);  // the latest gem lands 3.3 s after the claim
        for (auto& gem : gift->FloatingGems) EXPECT_FALSE(gem->activeSelf());
        // Each gem taps the phone lightly as it starts its flight.
        auto taps = Sent("impact", "haptic");
        // Taps are counted exactly, one for each gem, unlike the chimes below.
        EXPECT_EQ(taps.size(), static_cast<size_t>(GiftScreen::FloatingGemCount));
        for (auto& t : taps) EXPECT_EQ(t["kind"], "Light");
        // And chimes, though gems starting within a few hundredths of a
        // second of each other share one chime.
        auto chimes = Sent("play", "audio");
        EXPECT_GE(chimes.size(), 1u);
        EXPECT_LE(chimes.size(), static_cast<size_t>(GiftScreen::FloatingGemCount));
        for (auto& ch : chimes) EXPECT_EQ(ch["sound"], "gem");
        seen.clear();
        // Hands the counter back to the start screen; left here, it would let the parent check
        // pass in the next case without a new move.
        start->GemCountWrapper->SetParent(&start->node(), false);
        gift->Hide();
    }
}

TEST_F(GiftScreenTest, FlyingGemsEndAtTheCounter) {
    AtLevel(5);
    gift->Show();
    gift->OnGemGiftClaimed(500);
    // At 2.8 s a gem with the latest start is in mid-flight. Gems that started sooner are further
    // along or have landed and been switched off, so inactive ones are skipped.
    world.StepSeconds(1.0 + 1.0 + 0.3 + 0.5);  // wait, latest start, growth, half the flight
    Vector3 target = gift->GemLerpPosition->position();
    for (auto& gem : gift->FloatingGems) {
        if (!gem->activeSelf()) continue;
        EXPECT_GT(gem->localScale().x, 0.f);
        EXPECT_LT(gem->localScale().x, 0.5f);
    }
    // Now 3.25 s after the claim. A gem needs 1.3 s for growth and flight, so one still active
    // here has at most about 0.05 s left and must be close to the counter.
    world.StepSeconds(0.45);
    for (auto& gem : gift->FloatingGems) {
        if (!gem->activeSelf()) continue;
        EXPECT_LT(glm::length(gem->position() - target), 80.f);
    }
}

TEST_F(GiftScreenTest, ShowReturnsToTheOfferAfterAGiftWasPresented) {
    PlayerManager::SetCurrentGiftProgress(40);
    AtLevel(5);
    gift->Show();
    gift->OnGemGiftClaimed(500);
    gift->Hide();
    gift->Show();
    EXPECT_TRUE(Shown(gift->progressBarPivot));
    EXPECT_TRUE(Shown(gift->randomGiftPreview));
    EXPECT_FALSE(Shown(gift->GiftGem500Wrapper) || Shown(gift->UseSkin) ||
                 Shown(gift->PreviewSkin));
    EXPECT_EQ(gift->ProgressAmount->text(), "%40");
    // The fill is 550 wide at one hundred percent, so 40 percent gives 220.
    EXPECT_FLOAT_EQ(FillWidth(), 0.4f * 550.f);
}

TEST_F(GiftScreenTest, ProgressStaysWithinZeroAndOneHundredAndAFullBarOffersTheClaim) {
    struct Case {
        int stored, added, expected;
    };
    // The stored value is brought into range before the addition and the sum again after it: -30
    // becomes 0 and then 10, where clamping the sum alone would give 0. Likewise 95 + 10 ends at
    // 100 and 20 - 50 at 0.
    for (const Case& c : {Case{95, 10, 100}, Case{20, 10, 30}, Case{20, -50, 0}, Case{250, 10, 100},
                          Case{-30, 10, 10}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        AtLevel(5);
        gift->Show();
        gifts->ProgressAmountForGift = c.added;
        PlayerManager::SetCurrentGiftProgress(c.stored);
        gift->AddMoreProgressForGift();
        // A full bar is left out because its stored progress is reset to 0 once the count ends;
        // the next test follows that.
        if (c.expected < 100) {
            EXPECT_EQ(PlayerManager::CurrentGiftProgress(), c.expected);
        }
        // Just past the 1.5 s count, when text and fill should both have reached their final
        // values.
        world.StepSeconds(1.55);
        EXPECT_EQ(gift->ProgressAmount->text(), "%" + std::to_string(c.expected));
        EXPECT_FLOAT_EQ(FillWidth(), c.expected / 100.f * 550.f);
        gift->Hide();
    }
}

TEST_F(GiftScreenTest, ProgressBarCountsUpAndAFullBarResetsAndOffersTheClaim) {
    AtLevel(5);
    gift->Show();
    // Starts from the opposite of the expected end state, so the checks below prove that both
    // buttons were switched by the progress code.
    gift->Claim->node().SetActive(false);
    gift->GetMoreProgress->node().SetActive(true);
    gifts->ProgressAmountForGift = 10;
    PlayerManager::SetCurrentGiftProgress(95);
    gift->AddMoreProgressForGift();
    EXPECT_FALSE(Shown(gift->GetMoreProgress));
    // The new total is stored at once, before the bar has moved, so the count is purely visual.
    EXPECT_EQ(PlayerManager::CurrentGiftProgress(), 100);
    world.StepSeconds(0.75);
    // Halfway through the 1.5 s count from 95 to 100 the value is 97.5, and frame timing decides
    // which side of it the text shows.
    EXPECT_TRUE(gift->ProgressAmount->text() == "%97" || gift->ProgressAmount->text() == "%98")
        << gift->ProgressAmount->text();
    world.StepSeconds(0.8);
    EXPECT_EQ(gift->ProgressAmount->text(), "%100");
    // The store is back at 0 while the text still reads one hundred, so the player sees the full
    // bar although the next gift has begun from nothing.
    EXPECT_EQ(PlayerManager::CurrentGiftProgress(), 0);
    EXPECT_TRUE(Shown(gift->Claim));
}

TEST_F(GiftScreenTest, ProgressShortOfFullMovesOnOrFadesInTheWayOn) {
    AtLevel(5);
    gift->Show();
    gifts->ProgressAmountForGift = 10;
    PlayerManager::SetCurrentGiftProgress(20);
    Level* before = Board();
    gift->AddMoreProgressForGift();
    // The count takes 1.5 s and a further second passes before the board changes, so 2.45 s and
    // 2.55 s enclose the moment at 2.5 s.
    world.StepSeconds(2.45);
    EXPECT_EQ(Board(), before);
    world.StepSeconds(0.1);
    EXPECT_NE(Board(), before);

    gift->Hide();
    gift->Show();
    // Called directly, this ending does not build the next board by itself but fades in
    // TapToContinue and leaves the move to the player.
    gift->OnAddingNormalProgressCompleted();
    EXPECT_TRUE(Shown(gift->TapToContinue));
    EXPECT_LT(LabelAlpha(gift->TapToContinue), 0.1f);
    world.StepSeconds(0.5);
    // This label reaches full opacity, unlike the no-thanks label, which stops at 0.3.
    EXPECT_FLOAT_EQ(LabelAlpha(gift->TapToContinue), 1.f);

    // The same call takes its other branch when the stored progress is full: it resets the
    // progress and offers the claim.
    PlayerManager::SetCurrentGiftProgress(100);
    gift->OnAddingNormalProgressCompleted();
    EXPECT_EQ(PlayerManager::CurrentGiftProgress(), 0);
    EXPECT_TRUE(Shown(gift->Claim));
}

}  // namespace
}  // namespace tanglo::testing
