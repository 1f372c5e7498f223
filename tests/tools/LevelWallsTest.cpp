/*
 * Puts one small board through wall framing, first as a level file and then as parsed data. The
 * file tests write the board into a scratch directory, run WallFile::Frame on it and compare the
 * bytes on disk, the flag it returns and the faults WallCheck finds. The remaining tests parse the
 * same text and call WallFramer directly, after changing their own copy of the data. The board
 * text is the only thing shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "game/decor/WallBuilder.h"
#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/WallCheck.h"
#include "tools/levelcheck/WallFramer.h"
#include "tools/levelwalls/WallFile.h"

using namespace tanglo;

namespace {

// The board has no walls yet, so its first framing must count as a change. Its single rope runs up
// x = -1, which leaves the right half free for an inner wall.
const char* kBoard = R"({
  "name": "walls",
  "comment": "kept",
  "RotatedOffsetY": 0,
  "navStandOff": 0.05,
  "holes": [
    {"color": "Red", "position": [-1, -3], "ropeDepth": 0, "KnobOffset": 0.3, "knobRadius": 0.4, "comment": "kept too"}
  ],
  "sockets": [
    {"color": "Red", "position": [-1, 3], "PinPoint": [0, 0, 0], "snapArea": {"center": [0, 0, 0], "size": [1, 1, 4]}, "rings": 3}
  ],
  "solution": [
    {"hole": 0, "waypoints": [[-1, 3]]}
  ]
}
)";

// The process id in the directory name keeps two test runs at the same time out of each other's
// files. Within one run the tests stay apart by using different file names. An existing directory
// is no error for create_directories, so repeated calls are fine.
std::filesystem::path Scratch(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("tanglo-levelwalls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Binary mode keeps line endings as they are on disk, so comparing two results compares the files
// byte for byte.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the next call
// can read the whole text.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(LevelWallsTest, FramesABoardOnceAndThenLeavesItAlone) {
    SimSession sim;
    LevelChecker checker(sim);
    auto file = Scratch("001.json");
    Write(file, kBoard);
    WallFile::Outcome first = WallFile::Frame(file, true, checker);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_TRUE(first.changed);
    const std::string framed = Read(file);
    // Framing its own output must be a no-op. Comparing the bytes as well catches a rewrite that
    // only shifts the formatting, which the flag alone could miss.
    WallFile::Outcome again = WallFile::Frame(file, true, checker);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(Read(file), framed);

    LevelData d = LoadLevelFile(file);
    ASSERT_GE(d.walls.size(), 1u);
    EXPECT_EQ(d.walls[0].kind, WallKind::FlexWallGroup);
    EXPECT_TRUE(WallCheck::Faults(d).empty());
    // Nothing else in the file is touched, comments in pieces included;
    // the walls go before the solution.
    EXPECT_NE(framed.find("\"comment\": \"kept too\""), std::string::npos);
    // A missing key makes find return npos, the largest value, so a file without walls fails here
    // too.
    EXPECT_LT(framed.find("\"walls\""), framed.find("\"solution\""));
}

TEST(LevelWallsTest, ACheckRunWritesNothingAndSeesStaleWalls) {
    SimSession sim;
    LevelChecker checker(sim);
    auto file = Scratch("002.json");
    Write(file, kBoard);
    // With false as the second argument the result still says that framing would change the file,
    // but the file must keep its original bytes.
    WallFile::Outcome check = WallFile::Frame(file, false, checker);
    EXPECT_TRUE(check.changed);
    EXPECT_EQ(Read(file), kBoard);
    ASSERT_TRUE(WallFile::Frame(file, true, checker).error.empty());
    // Someone edits a stored piece by hand: the layout no longer agrees.
    std::string text = Read(file);
    // The search text stops right after the minus sign, so the digit inserted at its end becomes
    // the first digit of x. A corner with a positive x would not match, and the assertion below
    // would stop the test.
    const std::string corner = "\"Main/TopLeft\", \"position\": [-";
    auto at = text.find(corner);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + corner.size(), "1");  // x from -2.x to -12.x
    Write(file, text);
    std::vector<std::string> faults = WallCheck::Faults(LoadLevelFile(file));
    // This has to stop the test when it fails, because front() on an empty vector is undefined.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("not what its layout gives"), std::string::npos)
        << faults.front();
    EXPECT_TRUE(WallFile::Frame(file, false, checker).changed);
}

TEST(LevelWallsTest, TheFrameDependsOnlyOnTheBoard) {
    LevelData d = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    WallFramer::Result a = WallFramer::Choose(d);
    // Only the file and the name differ between the two boards, so a difference in the frames
    // could come only from those.
    LevelData other = d;
    other.file = "elsewhere/b.json";
    other.name = "another name";
    WallFramer::Result b = WallFramer::Choose(other);
    ASSERT_EQ(a.walls.size(), b.walls.size());
    EXPECT_EQ(a.walls[0].size, b.walls[0].size);
    EXPECT_EQ(a.walls[0].pieces.size(), b.walls[0].pieces.size());
}

TEST(LevelWallsTest, ABoardWithNoRoomForAFrameIsRefusedWithTheReason) {
    LevelData d = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    d.sockets[0].position = {0, 4.8f};  // on the play area's top edge
    WallFramer::Result r = WallFramer::Choose(d);
    // A refusal gives no walls at all, and the error names the piece in the way by its list and
    // index.
    EXPECT_TRUE(r.walls.empty());
    EXPECT_NE(r.error.find("sockets[0]"), std::string::npos) << r.error;
}

TEST(LevelWallsTest, AControlOverTheFramesBandShortensTheFrame) {
    LevelData d = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    // The frame without covers is the baseline for the comparisons below. at(0) throws if no frame
    // was found, which fails the test instead of reading past the end.
    const WallData plain = WallFramer::Choose(d).walls.at(0);
    const float plainTop = plain.position.y + plain.size.y / 2;
    // A button over the top right corner, and one in the middle of the
    // board, which the frame runs round and does not shorten for.
    std::vector<BoardFit::Cover> covers = {{"a button", 2.2f, 3.2f, 4.6f, 5.6f, 0.1f},
                                           {"a hint", -0.5f, 0.5f, -0.2f, 0.2f, 0.05f}};
    WallFramer::Result r = WallFramer::Choose(d, covers);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const WallData& frame = r.walls.at(0);
    // The rim is added to the height before halving, so this is the outer top edge, while plainTop
    // leaves the rim out.
    const float top = frame.position.y + (frame.size.y + WallFramer::FrameRim) / 2;
    // The button starts at y = 4.6 and has a margin of 0.1, so the frame must end by 4.5; the last
    // term only absorbs float rounding.
    EXPECT_LE(top, 4.6f - 0.1f + 1e-4f);
    EXPECT_LT(top, plainTop);
    // The bottom edge must stay where it was, so all the height is lost at the top.
    EXPECT_FLOAT_EQ(frame.position.y - frame.size.y / 2, plain.position.y - plain.size.y / 2);
    // The inner walls keep off the hint.
    for (size_t i = 1; i < r.walls.size(); ++i)
        EXPECT_GT(std::abs(r.walls[i].position.x) + std::abs(r.walls[i].position.y), 0.5f);
}

TEST(LevelWallsTest, ATurnedCameraOffCentreShiftsAndShortensTheFrame) {
    LevelData d = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    WallFramer::Box upright = WallFramer::Allowed(d);
    d.RotatedOffsetY = -0.4f;
    WallFramer::Box turned = WallFramer::Allowed(d);
    // The allowed box is where both views overlap. Upright gives [-hy, hy] and turned gives [0.4 -
    // hy, 0.4 + hy], so what remains is [0.4 - hy, hy], with its centre at 0.2 and a half height
    // of hy - 0.2.
    EXPECT_NEAR(turned.cy, 0.2f, 1e-5f);
    EXPECT_NEAR(turned.hy, upright.hy - 0.2f, 1e-5f);
    // Upright the frame stays in [-hy, hy]; turned, in the band the camera
    // at -0.4 shows, [0.4 - hy, 0.4 + hy] seen from the board.
    EXPECT_LE(turned.cy + turned.hy, upright.hy + 1e-5f);
    EXPECT_GE(turned.cy - turned.hy, 0.4f - upright.hy - 1e-5f);
}

}  // namespace

namespace {

TEST(LevelWallsTest, InnerWallsGoOnlyWhereTheBoardLeavesRoom) {
    LevelData d = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    // One rope up the left: a ring fits on the right, off the rope's way.
    std::vector<WallData> inner = WallFramer::Inner(d, WallFramer::InsideFrame(d));
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].kind, WallKind::CircleWall3D);
    EXPECT_GT(inner[0].position.x, 0.f);
    EXPECT_LE(inner[0].size.x, 160.f);
    EXPECT_TRUE(WallBuilder::Differences(inner[0]).empty());
    // Overlaps reads the walls from the level, so the ring has to be put into it first.
    d.walls = inner;
    EXPECT_TRUE(WallCheck::Overlaps(d).empty());

    // Pillars everywhere leave no room for either kind.
    LevelData crowded = ParseLevel(nlohmann::json::parse(kBoard), "a.json");
    // The loops make 6 columns and 12 rows, 72 square pillars 0.4 wide with gaps of 0.6 across and
    // 0.4 up. The extra 0.01 on the limits keeps the last row from being lost to rounding as y
    // adds up in steps of 0.8.
    for (float x = -2.5f; x <= 2.51f; x += 1.f)
        for (float y = -4.4f; y <= 4.41f; y += 0.8f)
            crowded.wallPins.push_back(
                {RopeColor::Blue,
                 {x, y},
                 {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}}});
    EXPECT_TRUE(WallFramer::Inner(crowded, WallFramer::InsideFrame(crowded)).empty());
}

}  // namespace
