// The secondary screens played through the sim: the settings panel's
// vibration switch and the haptics it lets through, the exit view on the
// back key, and the rate popup's two ways (store, comment mail), including
// a mail plugin that fails.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/native/Mail.h"
#include "game/ui/RatePopup.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"
#include "support/SimFixture.h"

namespace tanglo {
namespace {

using nlohmann::json;

bool Has(const json& list, const std::string& name) {
    for (const json& j : list)
        if (j == name) return true;
    return false;
}

class ScreensGameTest : public testing::SimFixture {
protected:
    void Start(json prefs, json ads = nullptr) {
        json cmd = Cmd("start", {{"prefs", prefs}});
        if (!ads.is_null()) cmd["ads"] = ads;
        Ok(cmd);
    }
    std::vector<json> Events(const std::string& sdk, const std::string& type = "") {
        std::vector<json> out;
        json answer = Run(Cmd("events"));
        for (const json& e : answer["events"])
            if (e.value("sdk", "") == sdk && (type.empty() || e.value("type", "") == type))
                out.push_back(e);
        return out;
    }
    // Drags the first rope's knob to its socket and lets go: a snap (the
    // socket lights up) and a pin, both of which the player feels.
    void PinTheFirstRope() {
        Click("StartScreen.TapToStart");
        ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}}));
    }
    RatePopup* Popup() {
        World::SetCurrent(&sim.world());
        GameManager* gm = GameManager::Instance();
        return gm && gm->UIManager ? gm->UIManager->CurrentRatePopup() : nullptr;
    }
    // Wins the fourth level, which asks for the rate popup.
    void WinTheFourthLevel() {
        Start({{"LevelKey", 3}});
        Click("StartScreen.TapToStart");
        ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}}));
        ASSERT_EQ(State()["views"], json::array({"RatePopup"}));
        Events("system");
        Events("phone");
    }
    static RecordingPhoneBridge& Phone() {
        return dynamic_cast<RecordingPhoneBridge&>(Sdks::Phone());
    }
};

TEST_F(ScreensGameTest, TheVibrationSwitchFollowsTapticAndTheHapticsFollowIt) {
    struct Case {
        const char* name;
        json prefs;
        bool toggleOn;  // on means vibration off
        bool haptics;
    };
    const Case cases[] = {
        {"first run", json::object({{"LevelKey", 2}}), false, true},
        {"stored on", json::object({{"LevelKey", 2}, {"Taptic", 1}}), false, true},
        {"stored off", json::object({{"LevelKey", 2}, {"Taptic", 0}}), true, false},
        {"any other value is off", json::object({{"LevelKey", 2}, {"Taptic", 7}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.prefs);
        json s = State();
        EXPECT_EQ(s["settings"]["open"], false);
        EXPECT_EQ(s["settings"]["vibrationToggle"], c.toggleOn);
        EXPECT_EQ(s["settings"]["hapticsEnabled"], c.haptics);
        Events("haptic");
        PinTheFirstRope();
        auto felt = Events("haptic");
        if (c.haptics) {
            // Each wall pin the rope satisfies ticks (selection), the
            // socket lights up under the knob (light), the rope is pinned
            // (medium); each request with its kind.
            const json tick = {{"sdk", "haptic"}, {"type", "selection"}};
            const json light = {{"sdk", "haptic"}, {"type", "impact"}, {"kind", "Light"}};
            const json medium = {{"sdk", "haptic"}, {"type", "impact"}, {"kind", "Medium"}};
            EXPECT_EQ(felt, (std::vector<json>{tick, tick, light, medium}));
        } else {
            EXPECT_TRUE(felt.empty()) << felt.size();
        }
    }
}

TEST_F(ScreensGameTest, ThePanelTogglesTheSwitchStoresItAndHapticsStopAtOnce) {
    Start({{"LevelKey", 2}});
    EXPECT_FALSE(Has(State()["controls"], "StartScreen.SettingManager.Vibration"));
    Click("StartScreen.Settings");
    json s = State();
    EXPECT_EQ(s["settings"]["open"], true);
    EXPECT_TRUE(Has(s["controls"], "StartScreen.SettingManager.Vibration"));
    EXPECT_FALSE(Prefs().contains("Taptic")) << "a first run writes nothing";

    Click("SettingManager.Vibration");  // on: vibration off
    s = State();
    EXPECT_EQ(s["settings"]["vibrationToggle"], true);
    EXPECT_EQ(s["settings"]["hapticsEnabled"], false);
    EXPECT_EQ(Prefs()["Taptic"], 0);
    Events("haptic");
    PinTheFirstRope();
    EXPECT_TRUE(Events("haptic").empty());

    // Kept across a relaunch, and switched back.
    Ok(Cmd("restart"));
    s = State();
    EXPECT_EQ(s["settings"]["vibrationToggle"], true);
    Click("StartScreen.Settings");
    Click("SettingManager.Vibration");
    EXPECT_EQ(Prefs()["Taptic"], 1);
    EXPECT_EQ(State()["settings"]["hapticsEnabled"], true);

    // The settings button closes the panel again; a new start screen opens closed.
    Click("StartScreen.Settings");
    EXPECT_EQ(State()["settings"]["open"], false);
    Click("StartScreen.Settings");
    Click("SettingManager.NoticeUs");
    EXPECT_EQ(State()["views"], json::array({"NoticeUsView"}));
    Click("NoticeUsView.CloseButton");
    EXPECT_EQ(State()["views"], json::array());
}

TEST_F(ScreensGameTest, TheBackKeyShowsTheExitViewWithTheExitAdFromTheFifthLevel) {
    struct Case {
        const char* name;
        int level;
        json ads;
        size_t opens;  // "exit_game" asked for
        bool shown;
    };
    const Case cases[] = {
        {"index 3", 3, json::object({{"ready", "all"}}), 0, false},
        {"index 4, ad ready", 4, json::object({{"ready", "all"}}), 1, true},
        {"index 4, not ready", 4, json::object({{"ready", json::array({"banner"})}}), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{"LevelKey", c.level}}, c.ads);
        Events("publisher");
        Ok(Cmd("key", {{"key", "back"}}));
        json s = State();
        EXPECT_EQ(s["views"], json::array({"ExitView"}));
        std::vector<json> opens;
        for (const json& e : Events("publisher", "open"))
            if (e["placement"] == "exit_game") opens.push_back(e);
        ASSERT_EQ(opens.size(), c.opens);
        if (c.opens) {
            EXPECT_EQ(opens[0]["shown"], c.shown);
        }
        // An unattended sim closes the exit ad as soon as it may.
        if (c.shown) Ok(Cmd("seconds", {{"s", 3.5}}));
        Click("ExitView.Cancel");
        s = State();
        EXPECT_EQ(s["views"], json::array());
        EXPECT_EQ(s["quit"], false);
    }

    // A second back key answers "stay"; "Ensure" asks the program to end.
    Start({{"LevelKey", 2}});
    Ok(Cmd("key", {{"key", "back"}}));
    Ok(Cmd("key", {{"key", "back"}}));
    EXPECT_EQ(State()["views"], json::array());
    Ok(Cmd("key", {{"key", "back"}}));
    Click("ExitView.Ensure");
    EXPECT_EQ(State()["quit"], true);
}

TEST_F(ScreensGameTest, FourOrFiveStarsOpenTheStoreAndMarkTheGameRated) {
    WinTheFourthLevel();
    RatePopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->selectedStarCount(), 5) << "all five lit at first";
    EXPECT_FALSE(popup->isVoluntary());
    Click("Star.4");
    Click("RatePopup.StarsPanel.RateButton");
    auto urls = Events("system", "openUrl");
    ASSERT_EQ(urls.size(), 1u);
    // Off the phone the store is its web page from the build settings.
    EXPECT_EQ(urls[0]["url"], "https://tanglo.example/store/com.tanglo.game");
    EXPECT_EQ(Prefs()["RatedOnce"], 1);
    json s = State();
    EXPECT_EQ(s["views"], json::array());
    EXPECT_TRUE(Has(s["controls"], "WinScreen.NextLevel")) << "the popup is gone, not hidden";
    EXPECT_EQ(Popup(), nullptr);
}

// In a wide window the popup keeps to the game's column, as the game's
// screens do (scaled across the whole width it grew past the window's
// height), and its dimming still covers the whole window.
TEST_F(ScreensGameTest, TheRatePopupFitsAWideWindowAndDimsAllOfIt) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Ok(Cmd("screen", {{"width", w}, {"height", h}}));
        WinTheFourthLevel();
        RatePopup* popup = Popup();
        ASSERT_TRUE(popup && popup->Bg);
        UILayout::Rebuild(sim.world());
        Node* card = popup->node().Find("StarsPanel");
        ASSERT_TRUE(card);
        Rect c = RectTransform::Of(*card)->screenRect();
        EXPECT_GE(c.x, 0.f);
        EXPECT_LE(c.xMax(), static_cast<float>(w));
        EXPECT_GE(c.y, 0.f);
        EXPECT_LE(c.yMax(), static_cast<float>(h));
        Rect dim = popup->Bg->rectTransform().screenRect();
        EXPECT_LE(dim.x, 0.f);
        EXPECT_GE(dim.xMax(), static_cast<float>(w));
        EXPECT_LE(dim.y, 0.f);
        EXPECT_GE(dim.yMax(), static_cast<float>(h));
    }
}

TEST_F(ScreensGameTest, StarsColourUpToTheOneClicked) {
    WinTheFourthLevel();
    RatePopup* popup = Popup();
    ASSERT_TRUE(popup);
    Click("Star.4");
    Click("Star.2");
    EXPECT_EQ(popup->selectedStarCount(), 2);
    for (int k = 0; k < 5; ++k) {
        Image* face = popup->StarButtons[static_cast<size_t>(k)]->GetComponent<Image>();
        Color want = k < 2 ? RatePopup::SelectedColor() : RatePopup::UnselectedColor();
        EXPECT_EQ(face->color(), want) << "star " << k + 1;
    }
    EXPECT_EQ(RatePopup::SelectedColor(), Color(255 / 255.f, 197 / 255.f, 95 / 255.f, 1.f));
    EXPECT_EQ(RatePopup::UnselectedColor(), Color(184 / 255.f, 216 / 255.f, 221 / 255.f, 1.f));
}

TEST_F(ScreensGameTest, ThreeStarsOpenTheCommentBoxAndOnlyASentCommentMarksRated) {
    WinTheFourthLevel();
    Click("Star.3");
    Click("RatePopup.StarsPanel.RateButton");
    json s = State();
    EXPECT_EQ(s["ratePopup"]["panel"], "comment");
    EXPECT_TRUE(Events("system", "openUrl").empty()) << "no store page";
    EXPECT_FALSE(Prefs().contains("RatedOnce"));

    // Two characters are not a comment: nothing is sent, the box stays.
    Ok(Cmd("type", {{"text", "ok"}}));
    Click("RatePopup.CommentPanel.CommentSubmitButton");
    EXPECT_TRUE(Events("phone").empty());
    EXPECT_EQ(State()["views"], json::array({"RatePopup"}));

    // Three are (here two of them Chinese, three bytes each).
    Click("RatePopup.CommentPanel.CommentField");
    Ok(Cmd("key", {{"key", "backspace"}}));
    Ok(Cmd("type", {{"text", "好玩"}}));
    EXPECT_EQ(State()["ratePopup"]["comment"], "o好玩");
    Click("RatePopup.CommentPanel.CommentSubmitButton");
    auto mails = Events("phone", "staticCall");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["class"], Mail::PluginClass);
    EXPECT_EQ(mails[0]["method"], "sendMail");
    const json& args = mails[0]["args"];
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0], "support@tanglo.example");
    std::string subject = args[1];
    EXPECT_TRUE(std::regex_match(subject, std::regex(R"(Tanglo \(TicketId: T[1-9]\d{5}03\))")))
        << subject;
    std::string body = args[2];
    EXPECT_EQ(body.rfind("o好玩\n\n\n0-", 0), 0u) << body;
    EXPECT_TRUE(std::regex_search(body, std::regex(R"(\n0-[0-9.e+-]+-4\n-1-1\.0\.0-.+\n$)")))
        << body;
    EXPECT_EQ(args[3], "Send via...");
    EXPECT_EQ(Prefs()["RatedOnce"], 1);
    EXPECT_EQ(State()["views"], json::array());
}

TEST_F(ScreensGameTest, AFailingMailKeepsThePopupOpenAndTheGameUnrated) {
    WinTheFourthLevel();
    Phone().SetFailure(Mail::PluginClass, "sendMail", "no such class");
    Click("Star.1");
    Click("RatePopup.StarsPanel.RateButton");
    Ok(Cmd("type", {{"text", "crashes on start"}}));
    Click("RatePopup.CommentPanel.CommentSubmitButton");
    json s = State();
    EXPECT_EQ(s["views"], json::array({"RatePopup"}));
    EXPECT_EQ(s["ratePopup"]["comment"], "crashes on start") << "the words are kept";
    EXPECT_EQ(s["ratePopup"]["message"], "Your mail app could not be opened. Try again later.");
    EXPECT_FALSE(Prefs().contains("RatedOnce"));
    EXPECT_EQ(Events("phone", "staticCall").size(), 1u) << "tried once";
}

TEST(RatePopupText, TicketSubjectAndBodyLines) {
    EXPECT_EQ(RatePopup::TicketSubject(482137, 2), "Tanglo (TicketId: T48213702)");
    EXPECT_EQ(RatePopup::CommentBody("Too hard", true, 12.5f, 7, 3, "1.0.0", "Linux x86_64"),
              "Too hard\n\n\n1-12.5-7\n3-1.0.0-Linux x86_64\n");
}

}  // namespace
}  // namespace tanglo
