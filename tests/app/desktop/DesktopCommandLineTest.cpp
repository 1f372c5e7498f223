// The desktop `tanglo` keeps the headless modes beside the window: the sim
// answers as tanglo-sim does, and its own options are checked.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramFixture.h"

namespace {

using nlohmann::json;

// Runs the `tanglo` binary through the shared program fixture, feeding it command lines with stdin
// text and checking exit codes, answer lines and refusals.
class DesktopCommandLineTest : public tanglo::testing::ProgramFixture {
protected:
    DesktopCommandLineTest() : ProgramFixture("tanglo") {}
};

TEST_F(DesktopCommandLineTest, SimAnswersLikeTheHeadlessProgram) {
    // The nonsense line comes last: it must be answered with an error object of its own, and the
    // exit code must still be 0.
    auto r = Run("sim",
                 "{\"cmd\":\"board\",\"file\":\"assets/levels/000.json\"}\n"
                 "{\"cmd\":\"solve\"}\n"
                 "nonsense\n");
    EXPECT_EQ(r.exitCode, 0);
    // An assertion, because the checks below index the three lines.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(json::parse(r.lines[0]), json({{"ok", true}}));
    EXPECT_EQ(json::parse(r.lines[1]), json({{"won", true}}));
    EXPECT_TRUE(json::parse(r.lines[2]).contains("error"));
}

TEST_F(DesktopCommandLineTest, HelpAndBadArguments) {
    // The refused values include a missing count, a zero count and a number with trailing text
    // ("2x").
    ExpectHelpAndRefusals(
        "usage: tanglo ",
        {"--frobnicate", "sim extra", "sim --data-dir", "sim --data-dir a b", "--script x.jsonl",
         "--screenshot a.png --reset", "--quit-after-frames", "--quit-after-frames 0",
         "--quit-after-frames 2x", "--screenshot a.png --quit-after-frames 1"});
}

}  // namespace
