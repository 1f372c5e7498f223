// The debug tools in a whole game through the sim: which launches get them,
// and what the console's commands do to the game.
#include <gtest/gtest.h>

#include "support/SimFixture.h"

namespace tanglo::testing {
namespace {

// Console returns the whole reply, so a test can look at its lines or at its error. Steps that
// must succeed go through Ok, those that may be refused through Run.
class DebugConsoleSimTest : public SimFixture {
protected:
    json Console(const std::string& line) {
        return Run(Cmd("console", json::object({{"line", line}})));
    }
    json Tools() { return State()["debugTools"]; }
};

// The same sim is started again for each case. The two refused ids come after launches that had
// the tools, so the test also shows that a new start does not inherit them.
TEST_F(DebugConsoleSimTest, LaunchesGetTheToolsByDebugFlagOrAllowedId) {
    const struct {
        const char* what;
        json start;
        bool added;
    } cases[] = {
        {"a release launch", json::object(), false},
        {"debug", {{"debug", true}}, true},
        {"an allowed id", {{"adId", "qa-1"}, {"allowedIds", {"qa-0", "qa-1"}}}, true},
        {"an id off the list", {{"adId", "qa-9"}, {"allowedIds", {"qa-0", "qa-1"}}}, false},
        {"a failing id request", {{"adIdError", "no tracking"}, {"allowedIds", {"qa-1"}}}, false},
    };
    for (const auto& c : cases) {
        Ok(Cmd("start", c.start));
        json tools = Tools();
        EXPECT_EQ(tools["added"], c.added) << c.what;
        EXPECT_EQ(tools["logging"], c.added) << c.what;
        EXPECT_EQ(tools["consoleVisible"], false) << c.what;
        // Without the tools even a harmless command such as help is answered with an error, so the
        // reply tells the two kinds of launch apart.
        json console = Console("help");
        EXPECT_EQ(console.contains("error"), !c.added) << c.what << ": " << console.dump();
    }
}

TEST_F(DebugConsoleSimTest, GemsSetInTheConsoleShowAfterTheLevelIsRebuilt) {
    Ok(Cmd("start", {{"debug", true}, {"prefs", {{"LevelKey", 3}, {"GemKey", 20}}}}));
    EXPECT_EQ(Console("PrefChangeInt GemKey 900")["lines"], json({"GemKey = 900"}));
    // The command changes the stored preference. The balance and its counter are read after level
    // index 3 has been built again.
    Ok(Cmd("level", {{"index", 3}}));
    json s = State();
    EXPECT_EQ(s["gems"], 900);
    EXPECT_EQ(s["texts"]["StartScreen.GemCountWrapper.GemCountText"], "900");

    // A value that is not a number: an error line, nothing stored.
    json bad = Console("PrefChangeInt GemKey abc");
    EXPECT_EQ(bad["lines"], json({"error: PrefChangeInt: \"abc\" is not a whole number"}));
    EXPECT_EQ(Prefs()["GemKey"], 900);
    // This text has the form of a number but is too large to hold, so it gets a different message
    // from "abc".
    EXPECT_EQ(Console("PrefChangeFloat Speed 1e999")["lines"],
              json({"error: PrefChangeFloat: \"1e999\" is out of the range of a number"}));
    EXPECT_FALSE(Prefs().contains("Speed"));
}

TEST_F(DebugConsoleSimTest, LevelGemsPrefsAndSendLogsCommands) {
    Ok(Cmd("start", {{"debug", true}, {"prefs", {{"LevelKey", 2}}}}));
    // The console counts levels from 1 while the state and LevelKey count from 0, so "level 5"
    // stores 4 and the label reads "Level 5".
    EXPECT_EQ(Console("level 5")["lines"], json({"Level 5"}));
    json s = State();
    EXPECT_EQ(s["level"], 4);
    EXPECT_EQ(s["screen"], "Start");
    EXPECT_EQ(s["texts"]["StartScreen.LevelNoText"], "Level 5");
    EXPECT_EQ(Prefs()["LevelKey"], 4);

    EXPECT_EQ(Console("level 0")["lines"], json({"error: level: level numbers start at 1"}));
    EXPECT_EQ(Console("level five")["lines"],
              json({"error: level: \"five\" is not a whole number"}));
    // Neither refused command has moved the level.
    EXPECT_EQ(State()["level"], 4);

    // Here the counter follows at once, with no level command in between as PrefChangeInt had
    // above.
    EXPECT_EQ(Console("gems 1234")["lines"], json({"gems = 1234"}));
    EXPECT_EQ(State()["texts"]["StartScreen.GemCountWrapper.GemCountText"], "1234");
    EXPECT_EQ(Console("gems -1")["lines"], json({"error: gems: a gem balance cannot be negative"}));

    // The two entries are searched for, so the test does not depend on their order or on what else
    // is stored. Finding 1234 also shows that the refused -1 left the balance alone.
    json prefs = Console("prefs")["lines"];
    EXPECT_NE(std::find(prefs.begin(), prefs.end(), "GemKey = 1234"), prefs.end()) << prefs.dump();
    EXPECT_NE(std::find(prefs.begin(), prefs.end(), "LevelKey = 4"), prefs.end()) << prefs.dump();

    json header = Console("SendLogs")["lines"];
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(header[0], "[ ---- ]");
    EXPECT_EQ(header[3], "[ ---- ]");

    EXPECT_EQ(Console("RemovePref GemKey")["lines"], json({"removed GemKey"}));
    EXPECT_FALSE(Prefs().contains("GemKey"));
}

TEST_F(DebugConsoleSimTest, TheConsoleCommandIsCheckedAndShowsTheConsole) {
    // One empty id in the list refuses the whole start, and the message must name the field.
    json refused = Run(Cmd("start", {{"allowedIds", {"qa-1", ""}}}));
    ASSERT_TRUE(refused.contains("error")) << refused.dump();
    EXPECT_NE(refused["error"].get<std::string>().find("allowedIds"), std::string::npos);

    Ok(Cmd("start", {{"debug", true}}));
    // The command needs something to do: a bare one is refused, and so is a line that is not a
    // string.
    EXPECT_TRUE(Run(Cmd("console")).contains("error"));
    EXPECT_TRUE(Run(Cmd("console", {{"line", 5}})).contains("error"));
    // Showing the console runs no command, so the list of lines comes back empty.
    ASSERT_EQ(Run(Cmd("console", {{"visible", true}})),
              json({{"ok", true}, {"lines", json::array()}}));
    EXPECT_EQ(Tools()["consoleVisible"], true);
    // A restart is a new launch of the same build on the same device.
    Ok(Cmd("restart"));
    // The debug flag given at the start still counts after the restart, but the console is closed
    // again.
    EXPECT_EQ(Tools()["added"], true);
    EXPECT_EQ(Tools()["consoleVisible"], false);
}

}  // namespace
}  // namespace tanglo::testing
