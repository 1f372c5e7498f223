// `tanglo --screenshot` end to end: the real binary plays a script offscreen
// and writes its last frame; a bad script or bad arguments write nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include "platform/backend/gles/RenderFixture.h"
#include "platform/render/Png.h"

namespace tanglo::rendertest {
namespace {

namespace fs = std::filesystem;

// Plays small scripts through the built binary and checks the picture, the answers on stdout and
// the messages on stderr. Script writes the input into a scratch folder made afresh by SetUp, Run
// starts the program and captures both streams there, and Err reads back the latest stderr.
// TearDown removes the folder.
class ScreenshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A machine without a usable context skips these tests instead of failing them.
        if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
        binary = fs::path(TANGLO_BINARY_DIR) / "tanglo";
        if (!fs::exists(binary)) FAIL() << binary << " is missing: build the tanglo target too";
        // The test's name joins the process id, so each test has a folder of its own.
        dir = fs::temp_directory_path() /
              ("tanglo_shot_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // The paths in `args` are read after the change to the source root, so the tests pass them
    // from the scratch folder, in single quotes to survive spaces. A shell that does not exit
    // normally gives -1.
    int Run(const std::string& args) {
        std::string command = "cd '" + std::string(TANGLO_SOURCE_DIR) + "' && '" + binary.string() +
                              "' " + args + " > '" + (dir / "out.txt").string() + "' 2> '" +
                              (dir / "err.txt").string() + "' < /dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // There is one script file per test: a second call replaces the first text. The temporary
    // stream closes at the end of its statement, so the text is on disk before the path is
    // returned.
    fs::path Script(const std::string& text) {
        fs::path p = dir / "script.jsonl";
        std::ofstream(p) << text;
        return p;
    }
    std::string Err() {
        std::ifstream in(dir / "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path binary, dir;
};

TEST_F(ScreenshotCommandTest, WritesTheScriptsLastFrameWithTheRopeInItsColour) {
    fs::path png = dir / "shot.png";
    // The 270 x 480 screen sets the scale for the pixel check below: 480 rows at 48 pixels a unit
    // show 10 units of height, with the origin at column 135, row 240.
    fs::path script = Script(
        "# a comment, then a blank line\n\n"
        "{\"cmd\":\"screen\",\"width\":270,\"height\":480}\n"
        "{\"cmd\":\"board\",\"level\":{\"holes\":[{\"color\":\"Blue\",\"position\":[-1,-3]}],"
        "\"sockets\":[{\"color\":\"Blue\",\"position\":[1,3]}]}}\n"
        "{\"cmd\":\"drag\",\"path\":[[-0.2,-3],[-0.2,1]]}\n");
    ASSERT_EQ(Run("--screenshot '" + png.string() + "' --script '" + script.string() + "'"), 0)
        << Err();
    Png::Image img = Png::ReadRgba(png);
    ASSERT_TRUE(img.error.empty()) << img.error;
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
    // The rope runs up from its hole at (-1, -3) towards the knob pulled to
    // (-0.2, 1): at y = -1.25 (row 300 from the top, 48 pixels a unit) it
    // crosses about x = -0.8, column 96.
    int blue = 0;
    // Columns 70 to 110 span about x = -1.35 to -0.52, leaving room on both sides for the rope's
    // exact course.
    for (int x = 70; x <= 110; ++x) {
        // Four bytes a pixel, rows from the top, so column 96 of row 300 starts at byte (300 * 270
        // + 96) * 4 = 324384.
        const uint8_t* p = &img.rgba[(static_cast<size_t>(300) * 270 + static_cast<size_t>(x)) * 4];
        if (SameHue({p[0], p[1], p[2]}, ToRgb({0.118f, 0.565f, 1.f, 1}))) ++blue;
    }
    // At least four of the 41 columns must match, so a stray pixel is not taken for the rope.
    EXPECT_GT(blue, 3);
    // Each command was answered on stdout.
    std::ifstream out(dir / "out.txt");
    // The comment and the blank line get no answer, so three commands make exactly three lines.
    int answers = 0;
    for (std::string line; std::getline(out, line); ++answers)
        EXPECT_EQ(nlohmann::json::parse(line), nlohmann::json({{"ok", true}})) << line;
    EXPECT_EQ(answers, 3);
}

TEST_F(ScreenshotCommandTest, ABadScriptOrBadArgumentsWriteNothing) {
    fs::path png = dir / "shot.png";
    // The script is written while this table is built, before the first run, so the lone --script
    // case names a file that exists and is still refused with 2. Code 1 covers a bad script line,
    // a missing script and a picture that cannot be written.
    const struct {
        std::string args;
        int exitCode;
    } cases[] = {
        {"--screenshot '" + png.string() + "' --script '" +
             Script("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"frames\",\"n\":-4}\n").string() + "'",
         1},
        {"--screenshot '" + png.string() + "' --script '" + (dir / "missing.jsonl").string() + "'",
         1},
        {"--screenshot '" + (dir / "no-such-folder" / "shot.png").string() + "'", 1},
        {"--script '" + (dir / "script.jsonl").string() + "'", 2},
        {"--screenshot '" + png.string() + "' --reset", 2},
        {"--screenshot", 2},
        {"--data-dir", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.exitCode) << c.args << "\n" << Err();
        EXPECT_FALSE(fs::exists(png)) << c.args;
        EXPECT_FALSE(Err().empty()) << c.args;
    }
    // The failing line is named.
    Run(cases[0].args);
    // The first case is run again because later cases overwrote err.txt. Its second line asks for
    // -4 frames, hence the 2 after the file name.
    EXPECT_NE(Err().find("script.jsonl:2:"), std::string::npos) << Err();
}

}  // namespace
}  // namespace tanglo::rendertest
