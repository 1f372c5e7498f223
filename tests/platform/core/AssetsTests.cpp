// Asset loading: every file of a folder in name order, and errors that name
// the file, the field and the problem for each way a record can be wrong.
#include "platform/core/Assets.h"

#include <sys/stat.h>

#include <cstdlib>
#include <limits>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"

namespace tanglo {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Checks how JSON text and files become C++ values through Assets and AssetValue, and what an
// AssetError says when they can't. ParseBoard is the parser most tests use: it walks the root
// value key by key, and ParseBoardText runs it under a fixed file name so that whole messages can
// be compared. The folder tests write files into a TempDir and load them with the much smaller
// NameOnly. The last fixture covers the choice of asset root, which is state of the whole process
// and has to be put back after each test.
enum class Shade { Red, Green, Blue };

// An empty result tells the enum reader that the name is unknown; the reader then makes the error,
// since only it knows the field. Names must match exactly, case included.
std::optional<Shade> ParseShade(std::string_view n) {
    if (n == "Red") return Shade::Red;
    if (n == "Green") return Shade::Green;
    if (n == "Blue") return Shade::Blue;
    return std::nullopt;
}

// ParseBoard assigns every one of these fields, so the defaults a parsed hole gets are those
// passed to the reading calls. Changing one here alone has no effect on loaded data.
struct Hole {
    Shade color = Shade::Red;
    Vector2 position{0.f};
    float depth = 0;
    int rings = 3;
    bool active = true;
};

// A record without a camera gets (0, 0, -10) from ParseBoard, not the zero vector given here.
struct Board {
    std::string name;
    std::vector<Hole> holes;
    Vector3 camera{0.f};
    Shade ground = Shade::Green;
};

// The plain readers (String, Enum, Vec2, Items) require their field, and the ones ending in "Or"
// return a default when it is left out or null. A field that is present but wrong is an error with
// either kind.
Board ParseBoard(const AssetValue& root) {
    Board b;
    // Runs before any field is read, so a misspelt optional key is reported instead of quietly
    // turning into a default. The error lists the allowed keys in the order given here.
    root.OnlyKeys({"name", "holes", "camera", "ground", "tags"});
    b.name = root["name"].String();
    for (auto& h : root["holes"].Items()) {
        h.OnlyKeys({"color", "position", "depth", "rings", "active"});
        Hole hole;
        // The last argument is the word used in messages ("unknown colour"), and is separate from
        // the JSON key "color" that appears in the field path.
        hole.color = h["color"].Enum(ParseShade, "colour");
        hole.position = h["position"].Vec2();
        hole.depth = h["depth"].FloatOr(0.f, {0, 10});
        // The limits are inclusive: 5 rings are accepted, 9 are refused with "must be between 1
        // and 5, got 9".
        hole.rings = h["rings"].IntOr(3, {1, 5});
        hole.active = h["active"].BoolOr(true);
        b.holes.push_back(hole);
    }
    b.camera = root["camera"].Vec3Or({0, 0, -10});
    b.ground = root["ground"].EnumOr(Shade::Green, ParseShade, "colour");
    // The tags are read only to check that each is a string; without the call, a value such as
    // [true] would pass unnoticed.
    for (auto& t : root["tags"].ItemsOr()) (void)t.String();
    return b;
}

// The path is a label for error messages; the JSON comes from `text`.
Board ParseBoardText(const std::string& text) {
    return Assets::ParseText(text, "assets/levels/003.json", ParseBoard);
}

TEST(AssetsTest, ReadsAWellFormedRecord) {
    Board b = ParseBoardText(R"({"name": "First",
        "holes": [{"color": "Blue", "position": [1, -2.5], "depth": 2, "rings": 5, "active": false},
                  {"color": "Red", "position": [0, 0], "depth": null}],
        "camera": [1, 2, 3], "tags": ["a"]})");
    EXPECT_EQ(b.name, "First");
    ASSERT_EQ(b.holes.size(), 2u);
    EXPECT_EQ(b.holes[0].color, Shade::Blue);
    // Comparing floats exactly works because 1 and -2.5 have exact binary forms.
    EXPECT_EQ(b.holes[0].position, Vector2(1, -2.5f));
    EXPECT_EQ(b.holes[0].depth, 2.f);
    EXPECT_EQ(b.holes[0].rings, 5);
    EXPECT_FALSE(b.holes[0].active);
    // Left out or null: the defaults.
    EXPECT_EQ(b.holes[1].depth, 0.f);
    EXPECT_EQ(b.holes[1].rings, 3);
    EXPECT_TRUE(b.holes[1].active);
    EXPECT_EQ(b.camera, Vector3(1, 2, 3));
    // The text has no "ground", so this is the default passed to EnumOr.
    EXPECT_EQ(b.ground, Shade::Green);
}

// Each case has a single mistake and gives the path and message expected for it. Paths join keys
// with dots and put array positions in brackets, as in "holes[2].position[1]".
TEST(AssetsTest, ErrorsNameFileFieldAndProblem) {
    const std::string ok = R"({"color": "Red", "position": [0, 0]})";
    // Puts the bad hole after two good ones, so the path must say holes[2]; an index that was
    // never advanced would show up as holes[0].
    auto withHole = [&](const std::string& hole) {
        return R"({"name": "n", "holes": [)" + ok + "," + ok + "," + hole + "]}";
    };
    struct Case {
        std::string text;
        std::string field;
        std::string problem;
    } cases[] = {
        {withHole(R"({"color": "Teal", "position": [0, 0]})"), "holes[2].color",
         "unknown colour \"Teal\""},
        {withHole(R"({"color": 2, "position": [0, 0]})"), "holes[2].color",
         "expected a colour name, got 2"},
        {withHole(R"({"position": [0, 0]})"), "holes[2].color", "required field is missing"},
        {withHole(R"({"color": "Red", "position": [0, 0, 1]})"), "holes[2].position",
         "expected [x, y], got 3 values"},
        {withHole(R"({"color": "Red", "position": [0, "a"]})"), "holes[2].position[1]",
         "expected a number, got \"a\""},
        {withHole(R"({"color": "Red", "position": 4})"), "holes[2].position",
         "expected [x, y], got 4"},
        {withHole(R"({"color": "Red", "position": [0, 1e300]})"), "holes[2].position[1]",
         "out of range for a float, got 1e+300"},
        {withHole(R"({"color": "Red", "position": [0, 0], "rings": 9})"), "holes[2].rings",
         "must be between 1 and 5, got 9"},
        {withHole(R"({"color": "Red", "position": [0, 0], "rings": 2.5})"), "holes[2].rings",
         "expected an integer, got 2.5"},
        {withHole(R"({"color": "Red", "position": [0, 0], "depth": -1})"), "holes[2].depth",
         "must be between 0 and 10, got -1"},
        {withHole(R"({"color": "Red", "position": [0, 0], "active": 1})"), "holes[2].active",
         "expected true or false, got 1"},
        {withHole(R"({"color": "Red", "position": [0, 0], "colr": "Red"})"), "holes[2].colr",
         "unknown field (expected one of: color, position, depth, rings, active)"},
        {withHole(R"([1])"), "holes[2]", "expected an object, got an array"},
        {R"({"holes": []})", "name", "required field is missing"},
        {R"({"name": 3, "holes": []})", "name", "expected a string, got 3"},
        {R"({"name": "n", "holes": {}})", "holes", "expected an array, got an object"},
        {R"({"name": "n", "holes": [], "camera": {"x": 1}})", "camera",
         "expected [x, y, z], got an object"},
        {R"({"name": "n", "holes": [], "ground": "Pink"})", "ground", "unknown colour \"Pink\""},
        {R"({"name": "n", "holes": [], "tags": [true]})", "tags[0]", "expected a string, got true"},
        {R"([])", "", "expected an object, got an array"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseBoardText(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "assets/levels/003.json");
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.problem(), c.problem);
            // A mistake in the root itself has an empty path, and the message then leaves that
            // part out: "assets/levels/003.json: expected an object, got an array".
            std::string expected =
                "assets/levels/003.json: " + (c.field.empty() ? "" : c.field + ": ") + c.problem;
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(AssetsTest, SyntaxErrorsNameLineAndColumn) {
    struct Case {
        std::string text;
        std::string where;
    } cases[] = {
        {"{\"name\": \"x\",\n  \"holes\": [}", "line 2, column 13 (byte 26): "},
        // The reader notices a bad literal where it stops reading it.
        {"{\"name\": tru}", "line 1, column 13 (byte 12): "},
        {"", "line 1, column 1 (byte 0): "},
        {"{\"a\": 1}\n\n  x", "line 3, column 3 (byte 12): "},
        // Beyond a double: the library throws another kind of error for it,
        // which once went uncaught and aborted the game at boot.
        {"{\"navStandOff\": 1e400}",
         "line 1, column 17 (byte 16): number overflow parsing '1e400'"},
        {"{\"a\": [1,\n  -2e999]}", "line 2, column 3 (byte 12): number overflow parsing '-2e999'"},
        // Copying or printing a document recurses once per level.
        {"{\"a\": \"[[[\", \"b\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "line 1, column 274 (byte 273): nested deeper than 256 levels"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Assets::ParseText(c.text, "assets/levels/003.json", ParseBoard);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "assets/levels/003.json");
            // Compares only the start of the message, as several cases give just the position and
            // leave the wording after it open.
            EXPECT_EQ(e.problem().substr(0, c.where.size()), c.where) << e.what();
            // The JSON library begins its own messages with such a tag, which means nothing to
            // someone editing a level.
            EXPECT_EQ(e.problem().find("json.exception"), std::string::npos) << e.what();
        }
    }
}

// JSON text has no way to write NaN or infinity, but a document put together in code can hold
// them.
TEST(AssetsTest, DocumentsBuiltInCodeCannotSneakInNonFiniteNumbers) {
    const nlohmann::json docs[] = {
        {{"v", std::numeric_limits<double>::quiet_NaN()}},
        {{"v", std::numeric_limits<double>::infinity()}},
    };
    for (auto& doc : docs) {
        auto root = AssetValue::Root(doc, "sim");
        // NaN compares false with both limits, so a check that only asks "below the minimum or
        // above the maximum" would let it through.
        EXPECT_THROW(root["v"].Number({0, 1}), AssetError);
        // The fallback is for a missing or null value; it doesn't cover up one that is present and
        // unusable.
        EXPECT_THROW(root["v"].FloatOr(0.5f), AssetError);
        EXPECT_THROW(root["v"].Int(), AssetError);
    }
}

// A parser may throw standard exceptions of its own. They come out as an AssetError with the file
// name in front and no field, so callers have one type to catch.
TEST(AssetsTest, OtherParserExceptionsBecomeAssetErrors) {
    auto parse = [](const AssetValue&) -> int { throw std::out_of_range("no such socket 4"); };
    try {
        Assets::ParseText("{}", "board.json", parse);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()), "board.json: no such socket 4");
    }
}

// Has no OnlyKeys call, so the folder tests can use records with nothing but a name.
std::string NameOnly(const AssetValue& v) {
    return v["name"].String();
}

// Names are ordered as text, which puts "10" before "2". The files are written in another order so
// that creation order can't pass by luck. Reading ".a.json" or "notes.txt" would throw, as neither
// is JSON, while the valid file under ".hidden" would show up as an extra name.
TEST(AssetsTest, LoadAllReadsEveryFileInNameOrder) {
    TempDir dir;
    dir.Write("b.json", R"({"name": "b"})");
    dir.Write("a.json", R"({"name": "a"})");
    dir.Write("10.json", R"({"name": "10"})");
    dir.Write("2.json", R"({"name": "2"})");
    dir.Write("sub/c.json", R"({"name": "sub/c"})");
    dir.Write(".a.json", "editor leftover");
    dir.Write(".hidden/d.json", R"({"name": "hidden"})");
    dir.Write("notes.txt", "not a record");
    auto names = Assets::LoadAll(dir.path(), NameOnly);
    EXPECT_EQ(names, (std::vector<std::string>{"10", "2", "a", "b", "sub/c"}));
    // The last part of this path starts with a dot too, yet it must not be taken for a hidden
    // folder.
    EXPECT_TRUE(Assets::LoadAll(dir.path() / "sub" / "..", NameOnly).size() == 5u);
}

// Two of the three files are bad. The plain overload throws at 002, the first of them in name
// order; the one that takes a list goes on, adds an error for each bad file and still returns the
// good records.
TEST(AssetsTest, LoadAllStopsAtTheFirstBadFileAndNamesIt) {
    TempDir dir;
    dir.Write("001.json", R"({"name": "ok"})");
    auto bad = dir.Write("002.json", R"({"name": 5})");
    dir.Write("003.json", R"({"name": )");
    try {
        Assets::LoadAll(dir.path(), NameOnly);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), bad.string());
        EXPECT_EQ(e.field(), "name");
    }

    std::vector<AssetError> errors;
    auto names = Assets::LoadAll(dir.path(), NameOnly, errors);
    EXPECT_EQ(names, std::vector<std::string>{"ok"});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file(), bad.string());
    EXPECT_EQ(errors[1].file(), (dir.path() / "003.json").string());
    // 003.json breaks off in the middle of a value, so its error is a position in the text and not
    // a field.
    EXPECT_EQ(errors[1].problem().substr(0, 7), "line 1,");
}

TEST(AssetsTest, MissingFolderIsAnError) {
    TempDir dir;
    auto missing = dir.path() / "Levels";
    EXPECT_THROW(Assets::LoadAll(missing, NameOnly), AssetError);
    std::vector<AssetError> errors;
    // With a list to fill, even a missing folder is reported there and doesn't throw.
    EXPECT_TRUE(Assets::LoadAll(missing, NameOnly, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(std::string(errors[0].what()), missing.string() + ": asset folder not found");
    // The path exists this time but is a file, which can't be listed either.
    auto file = dir.Write("file.json", "{}");
    EXPECT_THROW(Assets::ListJson(file), AssetError);
}

TEST(AssetsTest, OnlyRegularFilesAreRead) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.json");
    // Fatal, because without the pipe that case would only repeat the one for a missing file. If
    // the check on the file's kind were lost, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string problem;
    } cases[] = {
        {"folder.json", "a folder, not a file"},
        // Read, it would block the game's start until something wrote to it.
        {"pipe.json", "not a regular file"},
        {"missing.json", "cannot open: No such file or directory"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Assets::ReadJson(dir.path() / c.name);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.problem(), c.problem);
        }
    }
}

// The roots set through Assets and the environment variable outlive a test. SetUp therefore starts
// with the variable unset, and TearDown clears both roots and puts the variable back.
class AssetsRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is removed.
        if (const char* env = std::getenv("TANGLO_ASSETS")) _savedEnv = env;
        ::unsetenv("TANGLO_ASSETS");
    }
    void TearDown() override {
        Assets::SetRoot({});
        Assets::SetBuildRoot({});
        if (_savedEnv)
            ::setenv("TANGLO_ASSETS", _savedEnv->c_str(), 1);
        else
            ::unsetenv("TANGLO_ASSETS");
    }
    // Empty if the variable was unset, which differs from being set to "": the first is restored
    // by unsetting it, the second by setting it again.
    std::optional<std::string> _savedEnv;
};

// Sources are added from the weakest to the strongest, build root, environment, then SetRoot, so
// each step shows the new one winning over those already there.
TEST_F(AssetsRootTest, ResolvesInOrderOfPrecedence) {
    TempDir build, env, chosen;
    Assets::SetBuildRoot(build.path());
    EXPECT_EQ(Assets::Root(), build.path());
    ::setenv("TANGLO_ASSETS", env.path().c_str(), 1);
    EXPECT_EQ(Assets::Root(), env.path());
    Assets::SetRoot(chosen.path());
    EXPECT_EQ(Assets::Root(), chosen.path());
    EXPECT_EQ(Assets::Path("Levels"), chosen.path() / "Levels");
    // An empty path takes the chosen root away, and the weaker sources count again.
    Assets::SetRoot({});
    ::setenv("TANGLO_ASSETS", "", 1);
    EXPECT_EQ(Assets::Root(), build.path()) << "an empty variable counts as unset";
}

TEST_F(AssetsRootTest, MissingBuildRootFallsBackToTheWorkingDirectory) {
    TempDir build;
    // Nothing creates "gone" inside the fresh folder, so it is certain not to exist.
    Assets::SetBuildRoot(build.path() / "gone");
    // The tests run from the repository root, which has an assets folder.
    ASSERT_TRUE(fs::is_directory("assets"));
    EXPECT_EQ(Assets::Root(), fs::path("assets"));
}

}  // namespace
}  // namespace tanglo
