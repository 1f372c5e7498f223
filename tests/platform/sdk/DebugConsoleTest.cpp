// The console's commands, history, filter and its hold on the engine log.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/DebugCapture.h"
#include "platform/sdk/DebugConsole.h"

namespace tanglo {
namespace {

// Drives a DebugConsole taken from a World through Execute, Print and the history walk, then reads
// its Lines back to check text, level and echo flag. The later cases turn to the engine log: a
// started console and any DebugCapture all listen to that one log, so they are started and
// destroyed in different orders to see that a line still reaches whoever is left. Texts reduces
// the lines to their text so that a whole pane can be compared at once.
std::vector<std::string> Texts(const DebugConsole& console) {
    std::vector<std::string> out;
    for (const auto& l : console.Lines()) out.push_back(l.text);
    return out;
}

class DebugConsoleTest : public ::testing::Test {
protected:
    World world;
    DebugConsole& console = world.Service<DebugConsole>();
};

TEST_F(DebugConsoleTest, RunsCommandsWithTheirWordsAndSurvivesUnknownAndFailingOnes) {
    DebugConsole::Words seen;
    console.AddCommand("echo", "prints its words",
                       [&](const DebugConsole::Words& w, DebugConsole&) { seen = w; });
    console.AddCommand("boom", "fails", [](const DebugConsole::Words&, DebugConsole&) {
        // The text of the exception becomes the error line, put after the command's name and a
        // colon.
        throw std::invalid_argument("\"x\" is not a number");
    });

    console.Execute("  echo   a  b ");
    // The command's own name is the first word, so arguments begin at index 1. Leading, trailing
    // and repeated spaces make no empty words.
    EXPECT_EQ(seen, (DebugConsole::Words{"echo", "a", "b"}));
    EXPECT_NO_THROW(console.Execute("boom x"));
    EXPECT_NO_THROW(console.Execute("nope"));
    // A blank line leaves no trace, neither echo nor error. The five lines come from the others:
    // one echo for the first command, then an echo and an error each for boom and nope.
    console.Execute("   ");

    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "> echo a b");
    EXPECT_TRUE(lines[0].echo);
    EXPECT_EQ(lines[2].text, "boom: \"x\" is not a number");
    EXPECT_EQ(lines[2].level, Debug::Level::Error);
    EXPECT_EQ(lines[4].text, "unknown command \"nope\"; type help for the list");
    EXPECT_EQ(lines[4].level, Debug::Level::Error);
}

TEST_F(DebugConsoleTest, HelpListsEveryCommandOrTellsOne) {
    console.AddCommand("gems", "sets the gem balance", [](const auto&, auto&) {});
    console.Execute("help");
    auto texts = Texts(console);
    // The list is searched instead of compared whole because it also holds commands this test
    // never added, such as clear.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  gems - sets the gem balance"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  clear - empties the log pane"), texts.end());
    // Emptying the pane drops the long list, so the next comparison can be exact.
    console.Clear();
    console.Execute("help gems");
    console.Execute("help nothing");
    EXPECT_EQ(Texts(console),
              (std::vector<std::string>{"> help gems", "gems: sets the gem balance",
                                        "> help nothing", "no command \"nothing\""}));
}

TEST_F(DebugConsoleTest, HistoryKeepsCommandsWithoutRepeatsAndWalksBothWays) {
    // None of these names is registered, so a line enters the history even when its command is
    // unknown. The second b directly follows the first and is stored once.
    for (const char* line : {"a", "b", "b", "c"}) console.Execute(line);
    EXPECT_EQ(console.history(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(console.BrowseHistory(-1), "c");
    EXPECT_EQ(console.BrowseHistory(-1), "b");
    EXPECT_EQ(console.BrowseHistory(-1), "a");
    EXPECT_EQ(console.BrowseHistory(-1), "a");  // stays at the oldest
    EXPECT_EQ(console.BrowseHistory(+1), "b");
    EXPECT_EQ(console.BrowseHistory(+1), "c");
    EXPECT_EQ(console.BrowseHistory(+1), "");  // past the newest: an empty prompt
    // Running a line starts the walk again from the newest.
    console.Execute("d");
    EXPECT_EQ(console.BrowseHistory(-1), "d");
}

TEST_F(DebugConsoleTest, FilterMatchesWithoutCase) {
    console.Print("Recognized adId");
    console.Print("Level 5");
    console.filter = "ADID";
    std::vector<std::string> shown;
    for (const auto& l : console.Lines())
        if (console.Matches(l)) shown.push_back(l.text);
    EXPECT_EQ(shown, std::vector<std::string>{"Recognized adId"});
}

TEST_F(DebugConsoleTest, OnlyAStartedConsoleShowsAndTakesTheLog) {
    console.SetVisible(true);
    EXPECT_FALSE(console.visible());
    DebugCapture capture;
    // Logged while only the capture listens; the console must not pick it up later.
    Debug::Log("before the start");
    console.Start();
    Debug::LogWarning("after the start");
    // The console is already showing by now, so the first Toggle hides it and the second brings it
    // back.
    console.Toggle();
    EXPECT_FALSE(console.visible());
    console.Toggle();
    EXPECT_TRUE(console.visible());

    EXPECT_EQ(Texts(console), std::vector<std::string>{"after the start"});
    EXPECT_EQ(console.Lines()[0].level, Debug::Level::Warning);
    // Whoever listened before still hears every line.
    EXPECT_TRUE(capture.Contains(Debug::Level::Warning, "after the start"));
}

TEST(DebugConsoleLifetimeTest, AConsoleGoneFirstLeavesTheLogWorking) {
    DebugCapture capture;
    auto world = std::make_unique<World>();
    world->Service<DebugConsole>().Start();
    // Destroys the console while the log is still in use. Had it stayed hooked in, the next Log
    // would call into a dead object.
    world.reset();
    Debug::Log("after the console");
    EXPECT_TRUE(capture.Contains(Debug::Level::Info, "after the console"));
}

TEST(DebugConsoleLifetimeTest, OldLinesDropOutPastTheLimit) {
    World world;
    DebugConsole& console = world.Service<DebugConsole>();
    // Prints 0 up to MaxLines + 4. The five oldest, 0 to 4, drop out, which leaves "5" in front,
    // while lineCount goes on counting the dropped ones.
    for (int i = 0; i < DebugConsole::MaxLines + 5; ++i) console.Print(std::to_string(i));
    auto lines = console.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(DebugConsole::MaxLines));
    EXPECT_EQ(lines.front().text, "5");
    EXPECT_EQ(console.lineCount(), static_cast<uint64_t>(DebugConsole::MaxLines + 5));
}

}  // namespace
}  // namespace tanglo

namespace tanglo {
namespace {

TEST(DebugConsoleLifetimeTest, SinksPutBackOutOfOrderLeaveNothingDangling) {
    DebugCapture outer;
    {
        auto world = std::make_unique<World>();
        auto inner = std::make_unique<DebugCapture>();
        // Started last, the console sits on top of inner, which sits on top of outer.
        world->Service<DebugConsole>().Start();
        Debug::Log("to both");
        EXPECT_TRUE(inner->Contains(Debug::Level::Info, "to both"));
        inner.reset();  // goes before the console that took its place
        world.reset();  // and must not be brought back by it
    }
    // If the console had put back the listener it found at its start, this line would go to the
    // destroyed inner.
    Debug::Log("after both");
    EXPECT_TRUE(outer.Contains(Debug::Level::Info, "after both"));

    // The other way round: the console goes first, the capture after it.
    {
        auto world = std::make_unique<World>();
        world->Service<DebugConsole>().Start();
        // Now the capture sits on top of the console, so the console leaves from the middle of the
        // chain.
        DebugCapture inner;
        world.reset();
        Debug::Log("to the capture");
        EXPECT_TRUE(inner.Contains(Debug::Level::Info, "to the capture"));
    }
    // The inner capture ended with the block, after the console beneath it. It must hand the log
    // back to outer and not to that dead console.
    Debug::Log("last");
    EXPECT_TRUE(outer.Contains(Debug::Level::Info, "last"));
}

}  // namespace
}  // namespace tanglo
