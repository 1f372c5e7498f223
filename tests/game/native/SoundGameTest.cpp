// The game's sounds played through the sim: each moment of a drag, a win,
// the buttons and the gift make their sound (recorded as an audio event);
// the settings' Sound switch keeps "Sound" and stops them all; nothing
// plays while the game is in the background. Also the sounds themselves:
// made at start, short, and no louder than they should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/native/GameSoundBank.h"
#include "platform/audio/SoundService.h"
#include "support/SimFixture.h"

namespace tanglo {
namespace {

using nlohmann::json;
using Sounds = std::vector<std::string>;

// Level 3's red rope, round both of its pins and back again (the knob
// starts at 0.8, -3.2).
const json kWrapAndUnwind =
    json::parse(R"([[0.8,-3.2],[1.9,-1.3],[1.5,0.3],[-1.9,0.9],[1.5,0.3],[1.9,-1.3],[0.8,-3.2]])");

class SoundGameTest : public testing::SimFixture {
protected:
    void Start(json prefs, json extra = json::object()) {
        extra["prefs"] = std::move(prefs);
        Ok(Cmd("start", extra));
        Heard();
    }
    // The sounds played since the last call, in order.
    Sounds Heard() {
        Sounds out;
        json answer = Run(Cmd("events"));
        for (const json& e : answer["events"])
            if (e.value("sdk", "") == "audio") {
                EXPECT_EQ(e.value("type", ""), "play");
                out.push_back(e.value("sound", ""));
            }
        return out;
    }
    void Drag(const json& path) {
        Ok(Cmd("drag", {{"path", path}, {"space", "world"}}));
        Ok(Cmd("frames", {{"n", 30}}));
    }
    void Solve() { ASSERT_EQ(Run(Cmd("solve")), json::object({{"won", true}})); }
    void Background(bool on) { Ok(Cmd("background", {{"value", on}})); }
};

TEST_F(SoundGameTest, EachMomentOfPlayMakesItsSound) {
    // A rope caught on each of its pins and let go again: picked up, a tick
    // per corner, a bell for a pin its own colour touches, and back.
    Start({{"LevelKey", 2}});
    Click("StartScreen.TapToStart");
    EXPECT_EQ(Heard(), Sounds{}) << "the start area is the board, not a button";
    Drag(kWrapAndUnwind);
    EXPECT_EQ(Heard(), (Sounds{"pickUp", "wrap", "pin", "wrap", "unwind", "unwind"}));

    // Played to the end: into the socket, then the win's chord.
    Solve();
    Sounds won = Heard();
    ASSERT_GE(won.size(), 3u);
    EXPECT_EQ(won.front(), "pickUp");
    EXPECT_EQ(Sounds(won.end() - 2, won.end()), (Sounds{"snap", "win"}));

    // A button: the win screen's next level.
    Seconds(2);
    Heard();
    Click("WinScreen.NextLevel");
    EXPECT_EQ(Heard(), Sounds{"tap"});

    // Level 10's blue rope pulled across the grey block turns red, once.
    Start({{"LevelKey", 9}});
    Click("StartScreen.TapToStart");
    Drag(json::parse(R"([[-0.8,2.3],[0.2,2.2],[1.0,2.2],[1.6,2.3],[1.0,2.2]])"));
    Sounds crossing = Heard();
    EXPECT_EQ(std::count(crossing.begin(), crossing.end(), "red"), 1) << crossing.size();
}

TEST_F(SoundGameTest, TheSoundSwitchFollowsSoundAndMutedMeansNoSound) {
    struct Case {
        const char* name;
        json prefs;
        bool toggleOn;  // on means muted
        bool sound;
    };
    const Case cases[] = {
        {"first run", json::object({{"LevelKey", 2}}), false, true},
        {"stored on", json::object({{"LevelKey", 2}, {"Sound", 1}}), false, true},
        {"stored off", json::object({{"LevelKey", 2}, {"Sound", 0}}), true, false},
        {"any other value is off", json::object({{"LevelKey", 2}, {"Sound", 5}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.prefs);
        json s = State();
        EXPECT_EQ(s["settings"]["soundToggle"], c.toggleOn);
        EXPECT_EQ(s["sound"]["enabled"], c.sound);
        Click("StartScreen.Settings");
        Click("StartScreen.Settings");
        Click("StartScreen.TapToStart");
        Solve();
        Sounds heard = Heard();
        if (c.sound) {
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.front(), "tap");
            EXPECT_EQ(heard.back(), "win");
        } else {
            EXPECT_EQ(heard, Sounds{});
        }
        EXPECT_EQ(Prefs().contains("Sound"), c.prefs.contains("Sound")) << "reading writes nothing";
    }
}

TEST_F(SoundGameTest, TheSwitchStoresSoundMutesAtOnceAndIsHeardWhenTurnedBackOn) {
    Start({{"LevelKey", 2}});
    Click("StartScreen.Settings");
    ASSERT_EQ(Heard(), Sounds{"tap"});
    Click("SettingManager.Sound");  // on: muted
    EXPECT_EQ(Heard(), Sounds{}) << "the switch that mutes is not heard";
    EXPECT_EQ(Prefs()["Sound"], 0);
    EXPECT_EQ(State()["sound"]["enabled"], false);

    // Kept across a relaunch; the panel's other controls stay quiet too.
    Ok(Cmd("restart"));
    EXPECT_EQ(State()["settings"]["soundToggle"], true);
    Click("StartScreen.Settings");
    Click("SettingManager.Vibration");
    Click("SettingManager.Vibration");
    EXPECT_EQ(Heard(), Sounds{});
    Click("SettingManager.Sound");
    EXPECT_EQ(Heard(), Sounds{"tap"}) << "switched on, the switch is heard";
    EXPECT_EQ(Prefs()["Sound"], 1);
}

TEST_F(SoundGameTest, NothingPlaysInTheBackgroundAndSoundComesBackWithTheGame) {
    Start({{"LevelKey", 2}});
    Background(true);
    EXPECT_EQ(State()["sound"]["background"], true);
    Click("StartScreen.Settings");
    Click("StartScreen.Settings");
    Click("StartScreen.TapToStart");
    Drag(kWrapAndUnwind);
    EXPECT_EQ(Heard(), Sounds{});
    Background(false);
    Solve();
    Sounds heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "win");

    EXPECT_EQ(Run(Cmd("background"))["error"].get<std::string>().find("background"), 0u);
    EXPECT_TRUE(Run(Cmd("background", {{"value", "yes"}})).contains("error"));
}

TEST(GameSoundBankTest, EverySoundIsMadeShortAndNoLouderThanItsRecipe) {
    for (GameSound sound : AllGameSounds) {
        SCOPED_TRACE(GameSoundName(sound));
        SoundClip clip = GameSoundBank::Make(sound, SoundService::SampleRate);
        GameSoundRecipe r = GameSoundBank::Recipe(sound);
        EXPECT_EQ(clip.sampleRate, SoundService::SampleRate);
        EXPECT_GT(clip.seconds(), 0.02f);
        EXPECT_LE(clip.seconds(), 1.f) << "a sound effect, not a tune";
        EXPECT_NEAR(clip.Peak(), r.peak, 1e-4f);
        EXPECT_LE(r.peak * GameSoundBank::Loudness, 0.35f) << "quiet by default";
    }
}

}  // namespace
}  // namespace tanglo
