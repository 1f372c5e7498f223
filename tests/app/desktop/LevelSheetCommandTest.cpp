// `tanglo --level-sheet` end to end: the real binary draws a folder of
// boards offscreen into pages of thumbnails; a bad folder or board writes
// nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include "platform/backend/gles/RenderFixture.h"
#include "platform/render/Png.h"

namespace tanglo::rendertest {
namespace {

namespace fs = std::filesystem;

// Runs the built binary through a shell and judges it by exit code, stderr text and the page image
// it leaves. SetUp makes a scratch folder with a `levels` subfolder, each test fills that
// subfolder and calls Run, and Err then reads what that run printed. TearDown removes the folder.
class LevelSheetCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping returns from SetUp with `dir` still empty, which is why TearDown checks it
        // before removing anything.
        if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
        binary = fs::path(TANGLO_BINARY_DIR) / "tanglo";
        if (!fs::exists(binary)) FAIL() << binary << " is missing: build the tanglo target too";
        // The process id keeps test processes running at once apart; tests within one process
        // reuse the name, so leftovers are cleared first.
        dir = fs::temp_directory_path() / ("tanglo_sheet_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs from the source root, so relative asset paths resolve there, with stdin empty so the
    // program cannot wait for input. Each run overwrites out.txt and err.txt. Returns the exit
    // code, or -1 if the shell did not exit normally.
    int Run(const std::string& args) {
        std::string command = "cd '" + std::string(TANGLO_SOURCE_DIR) + "' && '" + binary.string() +
                              "' " + args + " > '" + (dir / "out.txt").string() + "' 2> '" +
                              (dir / "err.txt").string() + "' < /dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Err() {
        std::ifstream in(dir / "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path binary, dir;
};

TEST_F(LevelSheetCommandTest, DrawsEachBoardWithItsCaption) {
    const fs::path source = fs::path(TANGLO_SOURCE_DIR) / "assets" / "levels";
    for (const char* name : {"003.json", "012.json"})
        fs::copy_file(source / name, dir / "levels" / name);
    const fs::path png = dir / "sheet.png";
    ASSERT_EQ(
        Run("--level-sheet '" + png.string() + "' --levels '" + (dir / "levels").string() + "'"), 0)
        << Err();
    Png::Image img = Png::ReadRgba(png);
    ASSERT_TRUE(img.error.empty()) << img.error;
    // One row of ten cells, 216 x 384 thumbnails with a 44 pixel caption
    // band, 16 apart.
    EXPECT_EQ(img.width, 16 + 10 * (216 + 16));
    // 460 pixels: one row only, with a margin above and below.
    EXPECT_EQ(img.height, 16 + 384 + 44 + 16);
    EXPECT_FALSE(fs::exists(dir / "sheet-2.png"));
    // The first thumbnail is a drawn board, not paper; the third cell is
    // paper; the first caption band has ink.
    auto at = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };
    // The centre of the first thumbnail, pixel (124, 208).
    const uint8_t* board = at(16 + 108, 16 + 192);
    // Two cells of 232 pixels further right, at x 588: with only two boards copied, the third cell
    // stays empty.
    const uint8_t* paper = at(16 + 2 * 232 + 108, 16 + 192);
    // Packs red, green and blue into one number, so a difference in any channel counts; alpha is
    // left out.
    EXPECT_NE(board[0] * 65536 + board[1] * 256 + board[2],
              paper[0] * 65536 + paper[1] * 256 + paper[2]);
    // Ink is a pixel with red below 120, counted over the 216 x 44 band under the first thumbnail.
    int ink = 0;
    for (int y = 16 + 384; y < 16 + 384 + 44; ++y)
        for (int x = 16; x < 16 + 216; ++x) ink += at(x, y)[0] < 120 ? 1 : 0;
    EXPECT_GT(ink, 50);
}

TEST_F(LevelSheetCommandTest, ABadFolderOrBoardWritesNothing) {
    const fs::path png = dir / "sheet.png";
    // Broken JSON: the array is closed by a brace.
    std::ofstream(dir / "levels" / "000.json") << "{\"holes\": [}";
    // Exit code 1 is for a well-formed request that fails on its input, 2 for options that do not
    // go together.
    const struct {
        std::string args;
        int exitCode;
    } cases[] = {
        {"--level-sheet '" + png.string() + "' --levels '" + (dir / "levels").string() + "'", 1},
        {"--level-sheet '" + png.string() + "' --levels '" + (dir / "none").string() + "'", 1},
        {"--levels '" + (dir / "levels").string() + "'", 2},
        {"--level-sheet '" + png.string() + "' --screenshot '" + png.string() + "'", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.exitCode) << c.args << "\n" << Err();
        EXPECT_FALSE(fs::exists(png)) << c.args;
        EXPECT_FALSE(Err().empty()) << c.args;
    }
}

}  // namespace
}  // namespace tanglo::rendertest
