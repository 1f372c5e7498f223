// The debug view in a whole game: opened by the start screen's debug
// button where the build settings show it, jumping levels and setting gems.
#include <gtest/gtest.h>

#include "support/SimFixture.h"

namespace tanglo::testing {
namespace {

// The view is driven as a player would drive it, by clicks and typing, and the results are read
// from the sim's state, preferences and events.
class DebugViewTest : public SimFixture {
protected:
    // Each call is a new start, so a test can open the view again and again from known
    // preferences. LevelKey counts from 0.
    void Open(json prefs) {
        Ok(Cmd("start", {{"enableDebug", true}, {"prefs", std::move(prefs)}}));
        Click("StartScreen.DebugButton");
    }
    // The click gives the field the focus, which the typed text then goes to.
    void Type(const std::string& field, const std::string& text) {
        Click("DebugView.Card." + field);
        Ok(Cmd("type", {{"text", text}}));
    }
    // The list holds the controls that can be reached at the moment: one covered by another view
    // is missing from it, like one that is hidden.
    bool Shows(const std::string& control) {
        json controls = State()["controls"];
        return std::find(controls.begin(), controls.end(), control) != controls.end();
    }
    // Each level the game builds opens the start screen, which reports it.
    int LevelsBuilt() {
        // Reading the events also uses them up, so a call whose result is ignored sets the count
        // back to zero for the next one.
        int n = 0;
        json events = Run(Cmd("events"))["events"];
        for (const json& e : events)
            if (e["type"] == "levelStart") ++n;
        return n;
    }
};

TEST_F(DebugViewTest, TheDebugButtonFollowsTheBuildSettingsAndOpensTheView) {
    Ok(Cmd("start", {{"prefs", {{"LevelKey", 3}}}}));
    EXPECT_FALSE(Shows("StartScreen.DebugButton")) << "a shipped build hides it";
    // The debug flag of a launch does not bring the button by itself. It takes enableDebug.
    Ok(Cmd("start", {{"enableDebug", false}, {"debug", true}, {"prefs", {{"LevelKey", 3}}}}));
    EXPECT_FALSE(Shows("StartScreen.DebugButton"));

    Ok(Cmd("start", {{"enableDebug", true}, {"prefs", {{"LevelKey", 3}}}}));
    // The screen manager keeps the view shut until the button opens it.
    EXPECT_FALSE(Shows("DebugView.Card.Close"));
    EXPECT_TRUE(Shows("StartScreen.DebugButton"));
    Click("StartScreen.DebugButton");
    EXPECT_TRUE(Shows("DebugView.Card.ChooseLevel"));
    EXPECT_FALSE(Shows("StartScreen.DebugButton")) << "the view covers the start screen";
    EXPECT_EQ(State()["texts"]["DebugView.Card.Status"], "Now: level 4, 0 gems");
    Click("DebugView.Card.Close");
    EXPECT_FALSE(Shows("DebugView.Card.ChooseLevel"));
    EXPECT_TRUE(Shows("StartScreen.DebugButton"));
}

// The typed number counts from 1, so the index is one less, held between 0 and 9999: "12" gives
// 11, "-3" gives 0 and "99999" gives 9999. "abc" counts as 0 and so also ends at index 0.
TEST_F(DebugViewTest, ChooseLevelJumpsToTheTypedNumberCountingNonNumbersAsZero) {
    const struct {
        const char* typed;
        int index;
    } cases[] = {{"5", 4}, {"abc", 0}, {"0", 0}, {"-3", 0}, {"12", 11}, {"99999", 9999}};
    for (const auto& c : cases) {
        Open({{"LevelKey", 7}});
        Type("Input", c.typed);
        // Throws away the level start that Open caused, so the count below covers the click alone.
        LevelsBuilt();
        Click("DebugView.Card.ChooseLevel");
        json s = State();
        EXPECT_EQ(s["level"], c.index) << c.typed;
        EXPECT_EQ(Prefs()["LevelKey"], c.index) << c.typed;
        EXPECT_EQ(LevelsBuilt(), 1) << c.typed;
        EXPECT_EQ(s["texts"]["DebugView.Card.Status"],
                  "Now: level " + std::to_string(c.index + 1) + ", 0 gems")
            << c.typed;
        // The start screen's label is compared from index 2 on. At index 0 the game goes straight
        // to playing, as the next test shows.
        if (c.index >= 2) {
            EXPECT_EQ(s["texts"]["StartScreen.LevelNoText"], "Level " + std::to_string(c.index + 1))
                << c.typed;
        }
    }
}

TEST_F(DebugViewTest, NextAndPreviousStepTheLevelAndStopAtTheFirst) {
    Open({{"LevelKey", 2}});
    Click("DebugView.Card.NextLevel");
    EXPECT_EQ(State()["level"], 3);
    // Three steps back from index 3 pass 2 and 1 and end at 0.
    for (int i = 0; i < 3; ++i) Click("DebugView.Card.PreLevel");
    EXPECT_EQ(State()["level"], 0);
    // Empties the event list, so that the one build counted below belongs to the last click.
    LevelsBuilt();
    // At the first level: it stays there and the level is built again.
    Click("DebugView.Card.PreLevel");
    json s = State();
    EXPECT_EQ(s["level"], 0);
    EXPECT_EQ(LevelsBuilt(), 1);
    EXPECT_EQ(s["gameState"], "Playing") << "the first levels start at once";
}

TEST_F(DebugViewTest, ChangeGemSetsTheBalanceAndTheCounter) {
    Open({{"LevelKey", 3}, {"GemKey", 25}});
    Type("InputGem", "900");
    // Typing alone changes nothing that is checked here; the balance, the counter and the status
    // line are read after this click.
    Click("DebugView.Card.ChangeGem");
    json s = State();
    EXPECT_EQ(s["gems"], 900);
    EXPECT_EQ(s["texts"]["StartScreen.GemCountWrapper.GemCountText"], "900");
    EXPECT_EQ(s["texts"]["DebugView.Card.Status"], "Now: level 4, 900 gems");

    // The field still holds "900" from before. Two backspaces leave "9", and the typed x makes it
    // "9x".
    Click("DebugView.Card.InputGem");
    Ok(Cmd("key", {{"key", "backspace"}}));
    Ok(Cmd("key", {{"key", "backspace"}}));
    Ok(Cmd("type", {{"text", "x"}}));
    Click("DebugView.Card.ChangeGem");
    EXPECT_EQ(State()["gems"], 0) << "\"9x\" is not a number, so it counts as 0";
}

}  // namespace
}  // namespace tanglo::testing
