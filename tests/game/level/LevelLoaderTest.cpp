/*
 * Checks how level JSON becomes LevelData and how bad input is reported. BaseBoard supplies a
 * valid board: some tests read it back field by field, and a table of cases breaks one thing at a
 * time and expects an AssetError naming the file, the path of the field and the problem. A second
 * fixture writes real files into a temporary directory to test syntax errors, missing files, load
 * order and stopping at a bad file. The last test loads the boards in the source tree and compares
 * their stored moves with their holes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include "game/level/LevelLoader.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// A small board every case starts from; each case breaks one thing.
json BaseBoard() {
    // Parsed anew on every call, so a case can change its copy without touching the others. The
    // board must stay valid as it stands: if it had a fault of its own, the table's cases could
    // report that one instead of theirs. Both hole colours have a socket, and the solution plays
    // each hole once.
    return json::parse(R"({
        "name": "base",
        "RotatedOffsetY": -0.5,
        "navStandOff": 0.04,
        "holes": [
            {"color": "Red", "position": [-1, -3], "ropeDepth": -0.1, "KnobOffset": 0.25, "knobRadius": 0.4},
            {"color": "Blue", "position": [1, -3]}
        ],
        "sockets": [
            {"color": "Red", "position": [1, 3], "PinPoint": [0, 0.1, -0.5],
             "snapArea": {"center": [0, 0, 0], "size": [1.2, 1.2, 2]}, "rings": 4},
            {"color": "Blue", "position": [-1, 3]}
        ],
        "wallPins": [
            {"color": "Red", "position": [0, 0], "polygon": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]]}
        ],
        "obstacles": [
            {"position": [2, 0], "polygons": [[[0, 0], [0.5, 0], [0.5, 0.5]], [[0, 1], [0.5, 1], [0.5, 1.5]]]}
        ],
        "walls": [
            {"kind": "FlexWallGroup", "size": [5.9, 10.1], "position": [0, 0.1], "IsSolid": true,
             "BgEnabled": false, "SecondaryOffset": 0.1, "pieces": [
                {"node": "Main/TopLeft", "position": [-2.85, 4.95, 0], "scale": [0.2, 1, 0.2], "active": true},
                {"node": "Secondary", "position": [0, 0, 0], "scale": [1, 1, 1], "active": false}]},
            {"kind": "CircleWall3D", "size": 64, "position": [1, 1], "pieces": []}
        ],
        "tutorial": {"Active": true, "path": [[0, -2], [0, 2]]},
        "solution": [{"hole": 0, "waypoints": [[0.5, 0], [1, 3]]}, {"hole": 1, "waypoints": [[-1, 3]]}]
    })");
}

// Passed along as a label while the JSON is handed over directly; it comes back in LevelData::file
// and in front of error messages.
const std::string kFile = "assets/levels/007.json";

TEST(LevelLoaderTest, ReadsEveryFieldOfAGoodBoard) {
    LevelData d = ParseLevel(BaseBoard(), kFile);
    EXPECT_EQ(d.file, kFile);
    // A name in the JSON wins over the file's stem, which would be "007".
    EXPECT_EQ(d.name, "base");
    EXPECT_FLOAT_EQ(d.RotatedOffsetY, -0.5f);
    EXPECT_FLOAT_EQ(d.navStandOff, 0.04f);
    ASSERT_EQ(d.holes.size(), 2u);
    EXPECT_EQ(d.holes[0].color, RopeColor::Red);
    EXPECT_EQ(d.holes[0].position, Vector2(-1, -3));
    EXPECT_FLOAT_EQ(d.holes[0].ropeDepth, -0.1f);
    EXPECT_FLOAT_EQ(d.holes[0].knobOffset, 0.25f);
    EXPECT_FLOAT_EQ(d.holes[0].knobRadius, 0.4f);
    // Omitted fields take the documented defaults.
    EXPECT_EQ(d.holes[1].color, RopeColor::Blue);
    // Compared with a default-made HoleData rather than a number, so a changed default needs no
    // edit here.
    EXPECT_FLOAT_EQ(d.holes[1].knobOffset, HoleData{}.knobOffset);
    EXPECT_FLOAT_EQ(d.holes[1].knobRadius, HoleData{}.knobRadius);
    ASSERT_EQ(d.sockets.size(), 2u);
    EXPECT_EQ(d.sockets[0].pinPoint, Vector3(0, 0.1f, -0.5f));
    EXPECT_EQ(d.sockets[0].snapSize, Vector3(1.2f, 1.2f, 2));
    EXPECT_EQ(d.sockets[0].rings, 4);
    EXPECT_EQ(d.sockets[1].rings, SocketData{}.rings);
    EXPECT_EQ(d.sockets[1].snapSize, SocketData{}.snapSize);
    ASSERT_EQ(d.wallPins.size(), 1u);
    EXPECT_EQ(d.wallPins[0].polygon.size(), 4u);
    ASSERT_EQ(d.obstacles.size(), 1u);
    EXPECT_EQ(d.obstacles[0].polygons.size(), 2u);
    ASSERT_TRUE(d.tutorial.has_value());
    EXPECT_TRUE(d.tutorial->Active);
    EXPECT_EQ(d.tutorial->path.size(), 2u);
    ASSERT_EQ(d.solution.size(), 2u);
    EXPECT_EQ(d.solution[1].hole, 1);
    // Waypoints keep their order; the last one is where the Red socket stands, at (1, 3).
    EXPECT_EQ(d.solution[0].waypoints.back(), Vector2(1, 3));
}

TEST(LevelLoaderTest, ReadsWallsWithTheirStoredPieces) {
    LevelData d = ParseLevel(BaseBoard(), kFile);
    ASSERT_EQ(d.walls.size(), 2u);
    const WallData& frame = d.walls[0];
    EXPECT_EQ(frame.kind, WallKind::FlexWallGroup);
    EXPECT_EQ(frame.size, Vector2(5.9f, 10.1f));
    EXPECT_EQ(frame.position, Vector2(0, 0.1f));
    EXPECT_TRUE(frame.IsSolid);
    EXPECT_FALSE(frame.BgEnabled);
    EXPECT_FLOAT_EQ(frame.SecondaryOffset, 0.1f);
    ASSERT_EQ(frame.pieces.size(), 2u);
    // The piece's node is kept as the plain path text from the file, and the pieces stay in file
    // order.
    EXPECT_EQ(frame.pieces[0].node, "Main/TopLeft");
    EXPECT_EQ(frame.pieces[0].position, Vector3(-2.85f, 4.95f, 0));
    EXPECT_EQ(frame.pieces[0].scale, Vector3(0.2f, 1, 0.2f));
    EXPECT_TRUE(frame.pieces[0].active);
    EXPECT_FALSE(frame.pieces[1].active);
    // The round kind takes its size as one number.
    EXPECT_EQ(d.walls[1].kind, WallKind::CircleWall3D);
    EXPECT_FLOAT_EQ(d.walls[1].size.x, 64);
    // This wall leaves BgEnabled out, so true is the default; the frame above sets it to false and
    // shows that the file's value wins.
    EXPECT_TRUE(d.walls[1].BgEnabled);
}

TEST(LevelLoaderTest, NameDefaultsToTheFileStemAndListsDefaultToEmpty) {
    // An empty object is a valid board, as no top-level field is required. The stem is kept as
    // text, so "012" does not lose its leading zero.
    LevelData d = ParseLevel(json::object(), "assets/levels/012.json");
    EXPECT_EQ(d.name, "012");
    EXPECT_TRUE(d.holes.empty());
    EXPECT_TRUE(d.wallPins.empty());
    EXPECT_FALSE(d.tutorial.has_value());
}

// One row of the table: a label, an edit applied to a fresh BaseBoard, the exact field path
// expected in the error, and a fragment of the problem. Matching only a fragment lets the rest of
// the wording change.
struct BadCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* field;
    const char* problem;  // a part of the problem text
};

// GoogleTest finds this function through the parameter's namespace and uses it to show the case by
// its label; without it the struct would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class LevelLoaderBadFieldTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelLoaderBadFieldTest, NamesFileFieldAndProblem) {
    const BadCase& c = GetParam();
    json j = BaseBoard();
    c.breakIt(j);
    try {
        ParseLevel(j, kFile);
        // FAIL records the failure and returns from the test, so it is reached only when the
        // broken board was accepted.
        FAIL() << c.what << ": accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), kFile) << c.what;
        EXPECT_EQ(e.field(), c.field) << c.what;
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. For the first row the message must begin with "assets/levels/007.json:
        // holes[1].color: ".
        EXPECT_EQ(std::string(e.what()).rfind(kFile + ": " + c.field + ": ", 0), 0u) << e.what();
    }
}

// JSON text has no way to write NaN or infinity, so these cases put the values straight into the
// parsed object.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Rows at a limit fix whether it belongs to the range. navStandOff is refused at both 0 and 0.1,
// so both ends are excluded, while rings are refused at 0 and 9, so 1 to 8 are allowed. 1e300 is a
// finite double but far above the largest float, about 3.4e38, so it has its own message. List
// indices count from 0: with two holes, a solution naming hole 2 is already out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelLoaderBadFieldTest,
    ::testing::Values(
        BadCase{"unknown colour", [](json& j) { j["holes"][1]["color"] = "Teal"; },
                "holes[1].color", "unknown colour \"Teal\""},
        BadCase{"colour as number", [](json& j) { j["sockets"][0]["color"] = 0; },
                "sockets[0].color", "colour name"},
        BadCase{"lower-case colour", [](json& j) { j["wallPins"][0]["color"] = "red"; },
                "wallPins[0].color", "unknown colour"},
        BadCase{
            "self-crossing polygon",
            [](json& j) { j["wallPins"][0]["polygon"] = json::parse("[[0,0],[1,1],[1,0],[0,1]]"); },
            "wallPins[0].polygon", "polygon crosses itself"},
        BadCase{"self-crossing obstacle polygon",
                [](json& j) {
                    // The second edge, (2,0) to (0,1), meets the closing edge, (2,1) to (0,0), at
                    // (1, 0.5), so the crossing is found only if the closing edge is tested too.
                    // The signed area of this shape sums to 0, yet the crossing is what must be
                    // reported, not a lack of area.
                    j["obstacles"][0]["polygons"][1] = json::parse("[[0,0],[2,0],[0,1],[2,1]]");
                },
                "obstacles[0].polygons[1]", "polygon crosses itself"},
        BadCase{"flat polygon",
                [](json& j) { j["wallPins"][0]["polygon"] = json::parse("[[0,0],[1,1],[2,2]]"); },
                "wallPins[0].polygon", "no area"},
        BadCase{"two vertices",
                [](json& j) { j["wallPins"][0]["polygon"] = json::parse("[[0,0],[1,1]]"); },
                "wallPins[0].polygon", "at least 3 vertices"},
        BadCase{
            "repeated vertex",
            [](json& j) { j["wallPins"][0]["polygon"] = json::parse("[[0,0],[1,0],[1,0],[0,1]]"); },
            "wallPins[0].polygon", "repeats"},
        BadCase{"vertex not a pair",
                [](json& j) { j["wallPins"][0]["polygon"][2] = json::parse("[1]"); },
                "wallPins[0].polygon[2]", "[x, y]"},
        BadCase{"obstacle without polygons",
                [](json& j) { j["obstacles"][0]["polygons"] = json::array(); },
                "obstacles[0].polygons", "at least one polygon"},
        BadCase{"hole colour without socket", [](json& j) { j["holes"][1]["color"] = "Green"; },
                "holes[1].color", "no socket takes a Green rope"},
        BadCase{"NaN position", [](json& j) { j["holes"][0]["position"][0] = kNaN; },
                "holes[0].position[0]", "finite"},
        BadCase{"infinite pin point", [](json& j) { j["sockets"][0]["PinPoint"][2] = -kInf; },
                "sockets[0].PinPoint[2]", "finite"},
        BadCase{"double beyond float", [](json& j) { j["navStandOff"] = 1e300; }, "navStandOff",
                "out of range"},
        BadCase{"NaN stand-off", [](json& j) { j["navStandOff"] = kNaN; }, "navStandOff", "finite"},
        BadCase{"stand-off zero", [](json& j) { j["navStandOff"] = 0; }, "navStandOff",
                "between 0 and 0.1"},
        BadCase{"stand-off at the sweep radius", [](json& j) { j["navStandOff"] = 0.1; },
                "navStandOff", "between 0 and 0.1"},
        BadCase{"zero knob radius", [](json& j) { j["holes"][0]["knobRadius"] = 0; },
                "holes[0].knobRadius", "greater than 0"},
        BadCase{"negative knob offset", [](json& j) { j["holes"][0]["KnobOffset"] = -1; },
                "holes[0].KnobOffset", "between 0 and"},
        BadCase{"no rings", [](json& j) { j["sockets"][0]["rings"] = 0; }, "sockets[0].rings",
                "between 1 and 8"},
        BadCase{"nine rings", [](json& j) { j["sockets"][0]["rings"] = 9; }, "sockets[0].rings",
                "between 1 and 8"},
        BadCase{"fractional rings", [](json& j) { j["sockets"][0]["rings"] = 2.5; },
                "sockets[0].rings", "expected an integer"},
        BadCase{"flat snap box",
                [](json& j) { j["sockets"][1]["snapArea"] = json::parse(R"({"size":[1,0,1]})"); },
                "sockets[1].snapArea.size", "greater than 0"},
        BadCase{"snap box above the knob",
                [](json& j) {
                    // This box covers z 2.5 to 3.5. The Red rope has depth -0.1 and knob offset
                    // 0.25, which keeps its knob within 0.35 of z 0, so the knob could never be
                    // inside the box. The check therefore combines a socket with the hole of its
                    // colour.
                    j["sockets"][0]["snapArea"] =
                        json::parse(R"({"center":[0,0,3],"size":[1,1,1]})");
                },
                "sockets[0].snapArea", "knob sits at z"},
        BadCase{"far-off coordinate", [](json& j) { j["holes"][0]["position"][1] = 5000; },
                "holes[0].position[1]", "between -1000 and 1000"},
        BadCase{"solution hole out of range", [](json& j) { j["solution"][1]["hole"] = 2; },
                "solution[1].hole", "does not exist"},
        BadCase{"negative solution hole", [](json& j) { j["solution"][0]["hole"] = -1; },
                "solution[0].hole", "does not exist"},
        BadCase{"rope solved twice", [](json& j) { j["solution"][1]["hole"] = 0; },
                "solution[1].hole", "already played"},
        BadCase{"move without waypoints",
                [](json& j) { j["solution"][0]["waypoints"] = json::array(); },
                "solution[0].waypoints", "at least one waypoint"},
        BadCase{"missing hole position", [](json& j) { j["holes"][0].erase("position"); },
                "holes[0].position", "missing"},
        BadCase{"misspelt field", [](json& j) { j["holes"][0]["KnobOfset"] = 0.3; },
                "holes[0].KnobOfset", "unknown field"},
        BadCase{"unknown top-level field", [](json& j) { j["pins"] = json::array(); }, "pins",
                "unknown field"},
        BadCase{"holes not a list", [](json& j) { j["holes"] = json::object(); }, "holes",
                "expected an array"},
        BadCase{"hole not an object", [](json& j) { j["holes"][0] = 3; }, "holes[0]",
                "expected an object"},
        BadCase{"tutorial flag as text", [](json& j) { j["tutorial"]["Active"] = "yes"; },
                "tutorial.Active", "true or false"},
        BadCase{"bool as number", [](json& j) { j["RotatedOffsetY"] = true; }, "RotatedOffsetY",
                "expected a number"},
        BadCase{"unknown wall kind", [](json& j) { j["walls"][0]["kind"] = "Fence"; },
                "walls[0].kind", "unknown wall kind \"Fence\""},
        BadCase{"frame sized by one number", [](json& j) { j["walls"][0]["size"] = 5; },
                "walls[0].size", "expected [x, y]"},
        BadCase{"negative frame size", [](json& j) { j["walls"][0]["size"][1] = -1; },
                "walls[0].size", "negative"},
        BadCase{"circle sized by a pair",
                [](json& j) { j["walls"][1]["size"] = json::array({1, 2}); }, "walls[1].size",
                "expected a number"},
        BadCase{"wall without pieces", [](json& j) { j["walls"][1].erase("pieces"); },
                "walls[1].pieces", "missing"},
        BadCase{"piece given twice",
                [](json& j) { j["walls"][0]["pieces"][1]["node"] = "Main/TopLeft"; },
                "walls[0].pieces[1].node", "already given"},
        BadCase{"piece without its activity",
                [](json& j) { j["walls"][0]["pieces"][0].erase("active"); },
                "walls[0].pieces[0].active", "missing"}));

TEST(LevelLoaderTest, ANonObjectBoardIsRejected) {
    // Each text is valid JSON of the wrong kind, so parsing succeeds and it is ParseLevel that has
    // to refuse the value.
    for (const char* text : {"[]", "3", "\"level\"", "null"}) {
        try {
            ParseLevel(json::parse(text), kFile);
            FAIL() << text;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), kFile);
            EXPECT_NE(e.problem().find("expected an object"), std::string::npos) << e.what();
        }
    }
}

TEST(LevelLoaderTest, APolygonMayRepeatItsFirstVertexToCloseItself) {
    json j = BaseBoard();
    // The closing vertex is accepted and kept, giving 4 vertices for a triangle. A vertex repeated
    // right after itself is still an error, as the table's "repeated vertex" case shows.
    j["wallPins"][0]["polygon"] = json::parse("[[0,0],[1,0],[1,1],[0,0]]");
    EXPECT_EQ(ParseLevel(j, kFile).wallPins[0].polygon.size(), 4u);
    // Calls the polygon check directly, with no board around it; this triangle leaves out the
    // closing vertex, which is just as valid.
    EXPECT_EQ(PolygonProblem({{0, 0}, {1, 0}, {0, 1}}), "");
    // Concave but simple is fine.
    EXPECT_EQ(PolygonProblem({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}), "");
}

class LevelFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the directory unique, so tests running side by
        // side do not see each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tanglo_levels_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name; removing a path that
        // does not exist is not an error. LoadAllLevels reads the whole directory, so a leftover
        // file would change its result.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // GoogleTest calls this even after a failed assertion in the test body, so the files do not
    // pile up.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the loader.
        std::ofstream(p) << text;
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(LevelFilesTest, BadJsonSyntaxNamesTheFileAndWhere) {
    // The stray second comma after "Red" is on the third line of this text, which is the line the
    // message has to give.
    auto p = Write("003.json", "{\n  \"holes\": [\n    {\"color\": \"Red\",, }\n]}");
    try {
        LoadLevelFile(p);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), p.generic_string());
        EXPECT_EQ(e.field(), "");
        EXPECT_NE(e.problem().find("line 3, column"), std::string::npos) << e.what();
        // The JSON library starts its own messages with a "[json.exception...]" tag; the loader
        // must not pass that on to the reader.
        EXPECT_EQ(e.problem().find("json.exception"), std::string::npos) << e.what();
    }
}

TEST_F(LevelFilesTest, FileErrorsNameTheFile) {
    auto empty = Write("001.json", "");
    // Never written, so opening it has to fail, and that failure must also arrive as an AssetError
    // carrying the path.
    auto missing = dir / "404.json";
    for (const auto& p : {empty, missing}) {
        try {
            LoadLevelFile(p);
            FAIL() << p;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), p.generic_string());
        }
    }
    // A field problem inside a real file carries the file's own path.
    auto bad = Write("002.json", R"({"holes": [{"color": "Mauve", "position": [0, 0]}]})");
    try {
        LoadLevelFile(bad);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      bad.generic_string() + ": holes[0].color: unknown colour", 0),
                  0u)
            << e.what();
    }
}

TEST_F(LevelFilesTest, LoadAllReadsJsonFilesInFileNameOrder) {
    // Written from last to first, so the expected order can come only from sorting by file name,
    // not from the order of creation. The names in the JSON would sort differently too: "ten"
    // comes before "two".
    Write("010.json", R"({"name": "ten"})");
    Write("002.json", R"({"name": "two"})");
    Write("001.json", R"({"name": "one"})");
    Write("notes.txt", "not a level");
    auto levels = LoadAllLevels(dir);
    // Three rather than four: the text file is passed over instead of being reported as a bad
    // level.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "one");
    EXPECT_EQ(levels[1].name, "two");
    EXPECT_EQ(levels[2].name, "ten");
    // Each loaded board keeps the full path of its file, with forward slashes.
    EXPECT_EQ(levels[2].file, (dir / "010.json").generic_string());
}

TEST_F(LevelFilesTest, LoadAllStopsAtTheFirstBadFileAndNamesIt) {
    Write("001.json", R"({"name": "one"})");
    // 5 lies above the 0.1 limit for the stand-off. The good 001.json before it does not save the
    // call: the error is thrown and no partial list is returned.
    auto bad = Write("002.json", R"({"navStandOff": 5})");
    try {
        LoadAllLevels(dir);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), bad.generic_string());
        EXPECT_EQ(e.field(), "navStandOff");
    }
    // A directory that does not exist gives the same error type, so callers need to catch only
    // AssetError.
    EXPECT_THROW(LoadAllLevels(dir / "nowhere"), AssetError);
}

TEST(LevelLoaderTest, EveryShippedBoardLoadsAndCarriesASolution) {
    auto levels = LoadAllLevels(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets/levels");
    // Without this an empty list would pass, because the loop would have nothing to check.
    ASSERT_FALSE(levels.empty());
    for (const LevelData& d : levels) {
        EXPECT_FALSE(d.holes.empty()) << d.file;
        // The loader refuses a solution that names a missing hole or plays one twice. Given that,
        // equal counts mean every rope has exactly one move: with 3 holes, 3 different valid
        // indices must cover 0, 1 and 2.
        EXPECT_EQ(d.solution.size(), d.holes.size())
            << d.file << ": every rope needs a stored move";
    }
}

}  // namespace
