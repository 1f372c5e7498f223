// The preference stores: values survive a reload of the file, saving leaves
// no temporary behind, unreadable files are set aside rather than lost, and
// type mismatches or bad values never change what is stored.
#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs.h"
#include "platform/core/Prefs/PrefsAutoSave.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"

namespace tanglo {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using testing_support::TempDir;

// Lists the names directly inside the folder. A set is used because directory_iterator promises no
// order.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// prefs.json.corrupt-YYYYMMDD-HHMMSS
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.json.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    // Here d stands for a digit and other characters for themselves. Prefix and shape make 19 + 15
    // = 34 characters, and the length test comes first so that the loop never reads past the end
    // of the name.
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        // The cast is needed because isdigit is undefined for negative char values.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
            return false;
    }
    return true;
}

// Binary mode writes the bytes as given, which the later comparisons byte for byte rely on.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

TEST(PrefsTest, FileValuesSurviveAReload) {
    TempDir dir;
    {
        // This store is gone before the second one opens the folder, so what is read below can
        // come only from the file.
        FilePrefs prefs(dir.path());
        prefs.SetInt("LevelKey", 42);
        // The ends of the int range must survive the trip through text.
        prefs.SetInt("Low", INT_MIN);
        prefs.SetInt("High", INT_MAX);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetFloat("Whole", 2.f);
        prefs.SetString("ActiveSkin_Hoop", "Gold ⭐ 金");
        prefs.SetString("Empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    FilePrefs again(dir.path());
    EXPECT_EQ(again.GetInt("LevelKey", 0), 42);
    EXPECT_EQ(again.GetInt("Low", 0), INT_MIN);
    EXPECT_EQ(again.GetInt("High", 0), INT_MAX);
    // Compared exactly: a float must come back as the same float, not as a near one.
    EXPECT_EQ(again.GetFloat("Volume", 0), 0.1f);
    // A float that happens to be whole stays a float.
    EXPECT_EQ(again.GetFloat("Whole", 0), 2.f);
    // The stored type is checked on reading, so asking for an int under a float key gives the
    // default.
    EXPECT_EQ(again.GetInt("Whole", -1), -1);
    EXPECT_EQ(again.GetString("ActiveSkin_Hoop", ""), "Gold ⭐ 金");
    EXPECT_TRUE(again.HasKey("Empty"));
    // An empty text is a stored value, so the default is not used for it.
    EXPECT_EQ(again.GetString("Empty", "x"), "");
    EXPECT_EQ(again.ToJson().size(), 7u);
}

TEST(PrefsTest, SaveIsAtomicAndLeavesOnlyTheFile) {
    TempDir dir;
    // Neither folder exists yet. Constructing the store must not create them; the first Save does.
    fs::path nested = dir.path() / "a" / "b";
    FilePrefs prefs(nested);
    EXPECT_FALSE(fs::exists(nested)) << "nothing is written before Save";
    prefs.SetInt("LevelKey", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("LevelKey", 2);
    ASSERT_TRUE(prefs.Save());
    // The second save replaces the first file and leaves no temporary next to it.
    EXPECT_EQ(FileNames(nested), std::set<std::string>{"prefs.json"});
    EXPECT_EQ(nlohmann::json::parse(ReadFile(nested / "prefs.json")),
              (nlohmann::json{{"LevelKey", 2}}));
}

TEST(PrefsTest, SaveFailureIsReportedNotThrown) {
    TempDir dir;
    // A regular file in the path makes it impossible to create the folder below it, whatever
    // rights the test runs with.
    WriteFile(dir.path() / "blocker", "a file where the directory should be");
    FilePrefs prefs(dir.path() / "blocker" / "tanglo");
    prefs.SetInt("LevelKey", 3);
    // Starts after the store is built, so the one error counted comes from Save.
    DebugCapture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 1u);
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 3) << "a failed save keeps the values";
}

TEST(PrefsTest, CorruptFileIsMovedAsideAndDefaultsUsed) {
    // Kinds of content refused as a whole: JSON that is cut short, valid JSON that is not an
    // object, no bytes, a trailing comma, bytes that are not UTF-8, and a number too large for a
    // double.
    const char* contents[] = {"{\"LevelKey\": 3",
                              "[1, 2]",
                              "",
                              "\"text\"",
                              "{\"a\": 1,}",
                              "\xff\xfe{}",
                              "{\"s\": \"\xc3\x28\"}",
                              "{\"LevelKey\": 1e400}"};
    for (const char* text : contents) {
        SCOPED_TRACE(testing::Message() << "contents: " << text);
        TempDir dir;
        WriteFile(dir.path() / "prefs.json", text);
        DebugCapture capture;
        FilePrefs prefs(dir.path());

        // Nothing is salvaged from such a file, not even a readable part, so LevelKey falls back
        // to the default passed in.
        EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
        EXPECT_EQ(prefs.GetInt("LevelKey", 7), 7);
        ASSERT_TRUE(prefs.setAside().has_value());
        EXPECT_TRUE(IsAsideName(prefs.setAside()->filename().string()))
            << prefs.setAside()->filename();
        // The file is moved, not copied, which frees the name for the next save.
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));
        EXPECT_EQ(ReadFile(*prefs.setAside()), text) << "the set-aside file keeps every byte";
        auto warnings = capture.Texts(Debug::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning names the file it was moved to, so a user can find the old data.
        EXPECT_NE(warnings[0].find(prefs.setAside()->filename().string()), std::string::npos)
            << warnings[0];

        prefs.SetInt("LevelKey", 1);
        ASSERT_TRUE(prefs.Save());
        // Read through a new store, which shows that the value reached the new file.
        EXPECT_EQ(FilePrefs(dir.path()).GetInt("LevelKey", 0), 1);
        EXPECT_TRUE(fs::exists(*prefs.setAside())) << "saving does not touch the set-aside file";
    }
}

TEST(PrefsTest, ProblemsAreNamedPlainly) {
    // make puts something unusable at the path of the preference file, and says is the part of the
    // warning that must describe it. For the number, the first line takes 14 bytes with its line
    // break and 13 more come before 1e400, so it starts at column 14 with 27 bytes ahead of it.
    // The pipe must be recognised by its type, since opening one for reading waits for a writer.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string says;
    } cases[] = {
        {"a number beyond a double",
         [](const fs::path& p) { WriteFile(p, "{\"GemKey\": 5,\n \"LevelKey\": 1e400}"); },
         "not valid JSON at line 2, column 14 (byte 27): number overflow parsing '1e400'"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         "it is a folder, not a file"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.path() / "prefs.json");
        DebugCapture capture;
        FilePrefs prefs(dir.path());
        EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
        ASSERT_TRUE(prefs.setAside().has_value());
        // symlink_status looks at the entry itself and does not follow a link. Existence is all
        // that is checked for the moved entry, as a folder or a pipe has no content to read back.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "prefs.json")));
        auto warnings = capture.Texts(Debug::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        // What was there is kept, and the game can save again.
        EXPECT_TRUE(fs::exists(fs::symlink_status(*prefs.setAside())));
        prefs.SetInt("LevelKey", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(FilePrefs(dir.path()).GetInt("LevelKey", 0), 2);
    }
}

TEST(PrefsTest, KnownKeysOfTheWrongTypeAreDroppedAndTheOriginalKept) {
    using Type = PrefsKeyTypes::Type;
    // Names the type a key must have, either for one key or for all keys with a given prefix. Keys
    // outside the table are held to no type.
    PrefsKeyTypes types;
    types.Key("LevelKey", Type::Int)
        .Key("Skin", Type::String)
        .Key("Volume", Type::Float)
        .Prefix("Unlock_", Type::Int);
    TempDir dir;
    // LevelKey, Skin and Unlock_gold have the wrong type and are dropped. Volume and Unlock_red
    // fit, and Gems stays because the table does not know it. List goes because an array cannot be
    // stored under any key.
    const std::string text =
        R"({"LevelKey": "seven", "Skin": 3, "Volume": 1, "Unlock_gold": "yes",)"
        R"( "Unlock_red": 1, "Gems": "anything goes", "List": []})";
    WriteFile(dir.path() / "prefs.json", text);
    DebugCapture capture;
    FilePrefs prefs(dir.path(), types);

    EXPECT_EQ(prefs.ToJson(),
              (nlohmann::json{{"Volume", 1.0}, {"Unlock_red", 1}, {"Gems", "anything goes"}}));
    // The comparison above treats 1 and 1.0 as equal, so this read is what shows the value is held
    // as a float; an int would have given the default.
    EXPECT_EQ(prefs.GetFloat("Volume", 0), 1.f) << "an int is taken for a float key";
    ASSERT_TRUE(prefs.setAside().has_value());
    EXPECT_EQ(ReadFile(*prefs.setAside()), text);
    auto warnings = capture.Texts(Debug::Level::Warning);
    // One warning covers the whole file and names the dropped entries in it.
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* part :
         {"\"LevelKey\": a string, expected an int", "\"Skin\": an int, expected a string",
          "\"Unlock_gold\": a string, expected an int", "\"List\": a JSON array"})
        EXPECT_NE(warnings[0].find(part), std::string::npos) << part << " in " << warnings[0];

    // A script's preferences are held to the same table, all or nothing.
    MemoryPrefs memory;
    // Assign throws where loading drops the entry and goes on. The second call shows that the
    // prefix rule applies here as well.
    EXPECT_THROW(memory.Assign({{"LevelKey", "seven"}}, &types), std::invalid_argument);
    EXPECT_THROW(memory.Assign({{"Unlock_x", 1.5}}, &types), std::invalid_argument);
    memory.Assign({{"LevelKey", 7}, {"Volume", 2}}, &types);
    EXPECT_EQ(memory.GetFloat("Volume", 0), 2.f);
}

TEST(PrefsTest, TemporariesOfAKilledSaveAreRemovedOnLoad) {
    TempDir dir;
    // The file holds 4 and the leftovers 5, so the value read later tells which of them was used.
    WriteFile(dir.path() / "prefs.json", R"({"LevelKey": 4})");
    // Leftovers have exactly six characters after the dash. Of the names kept below, one has seven
    // there and one has none.
    for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-zzzzzz"})
        WriteFile(dir.path() / name, R"({"LevelKey": 5})");
    // Only names Save makes are touched.
    for (const char* name : {"prefs.json.tmp-notmine", "notes.txt", "prefs.json.tmp-"})
        WriteFile(dir.path() / name, "keep");
    // Its ending also has six letters, so just the fact that it is a folder keeps it from being
    // removed.
    fs::create_directory(dir.path() / "prefs.json.tmp-folder");

    FilePrefs prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 4) << "the file they were to replace is whole";
    EXPECT_EQ(FileNames(dir.path()),
              (std::set<std::string>{"prefs.json", "prefs.json.tmp-notmine", "notes.txt",
                                     "prefs.json.tmp-", "prefs.json.tmp-folder"}));
}

TEST(PrefsTest, OnlyRealChangesNeedSaving) {
    MemoryPrefs prefs;
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // The steps share one store and build on each other, so their order matters. Int 2 and float 2
    // count as different because the stored type changes, and the empty assignment changes nothing
    // because DeleteAll has just left the store empty.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    } steps[] = {
        {"a new key", [&] { prefs.SetInt("LevelKey", 1); }, true},
        {"the same value again", [&] { prefs.SetInt("LevelKey", 1); }, false},
        {"another value", [&] { prefs.SetInt("LevelKey", 2); }, true},
        {"the same number as a float", [&] { prefs.SetFloat("LevelKey", 2.f); }, true},
        {"a refused value", [&] { prefs.SetFloat("LevelKey", NAN); }, false},
        {"deleting a missing key", [&] { prefs.DeleteKey("nope"); }, false},
        {"deleting a key", [&] { prefs.DeleteKey("LevelKey"); }, true},
        {"deleting all of nothing", [&] { prefs.DeleteAll(); }, false},
        {"assigning the same values", [&] { prefs.Assign(nlohmann::json::object()); }, false},
        {"assigning new values",
         [&] {
             prefs.Assign({{"GemKey", 3}});
         },
         true},
    };
    // Takes up the error that the refused NaN logs.
    DebugCapture capture;
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(prefs.HasUnsavedChanges(), step.changes);
        // Saving after each step clears the mark, so the next step is judged alone.
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
}

class PrefsAutoSaveTest : public ::testing::Test {
protected:
    // The store is held in a static and would outlive the test. It is taken out before the members
    // are destroyed, so it does not stay installed after its folder is gone.
    ~PrefsAutoSaveTest() override { PlayerPrefs::SetStore(nullptr); }
    TempDir dir;
};

TEST_F(PrefsAutoSaveTest, AChangedFrameEndsWithOneWrite) {
    auto prefs = std::make_shared<FilePrefs>(dir.path());
    PlayerPrefs::SetStore(prefs);
    World world;
    PrefsAutoSave& autoSave = world.Service<PrefsAutoSave>();

    // Frames without a change must not count as saves or create the file.
    world.StepFrames(3);
    EXPECT_EQ(autoSave.saves(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json")) << "nothing changed, nothing written";

    // Two sets in one frame, one of them by a routine at the frame's very end.
    Node& n = world.CreateNode("Player");
    // Sets one key during its second Update and starts a routine that sets another at the end of
    // that same frame. The first frame is left without a change for comparison.
    struct Winner : Component {
        int frames = 0;
        void Update() override {
            if (++frames != 2) return;
            PlayerPrefs::SetInt("LevelKey", 2);
            bool first = true;
            // The function is called once per resume and keeps its place in its own copy of first:
            // the first call asks to wait for the end of the frame, the second sets the key and
            // finishes.
            StartRoutine(*this, [first]() mutable {
                if (first) {
                    first = false;
                    return Wait::EndOfFrame();
                }
                PlayerPrefs::SetInt("GemKey", 50);
                return Wait::Done();
            });
        }
    };
    n.AddComponent<Winner>();
    world.StepFrame();
    EXPECT_EQ(autoSave.saves(), 0);
    world.StepFrame();
    // One save holding both keys means that saving comes after the routines that wait for the end
    // of the frame.
    EXPECT_EQ(autoSave.saves(), 1);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.path() / "prefs.json")),
              (nlohmann::json{{"LevelKey", 2}, {"GemKey", 50}}));
    world.StepFrames(5);
    EXPECT_EQ(autoSave.saves(), 1);
    // Flush reports success with nothing to write and does not count as a save.
    EXPECT_TRUE(autoSave.Flush());
    EXPECT_EQ(autoSave.saves(), 1) << "nothing left to flush";
}

TEST_F(PrefsAutoSaveTest, AFailedSaveIsRetriedAfterAPauseNotEveryFrame) {
    WriteFile(dir.path() / "blocker", "a file where the folder should be");
    auto prefs = std::make_shared<FilePrefs>(dir.path() / "blocker" / "tanglo");
    PlayerPrefs::SetStore(prefs);
    World world;
    PrefsAutoSave& autoSave = world.Service<PrefsAutoSave>();
    // In place before the first attempt, so the errors counted below are those of both failed
    // saves.
    DebugCapture capture;
    PlayerPrefs::SetInt("LevelKey", 1);
    // The first frame tries at once and fails. The rest of this span is shorter than the pause, so
    // no second attempt falls into it; saves() counts attempts, failed ones too.
    world.StepSeconds(PrefsAutoSave::RetrySeconds - 0.5);
    EXPECT_EQ(autoSave.saves(), 1);
    // Now RetrySeconds + 0.5 have passed in total, which leaves room for one retry and not for one
    // per frame.
    world.StepSeconds(1.0);
    EXPECT_EQ(autoSave.saves(), 2);
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 2u);
    EXPECT_TRUE(prefs->HasUnsavedChanges()) << "the value waits for a disk that works";
}

// The point of saving at the end of the frame: no quit, no timer, just a
// kill right after the frame in which the level was won.
TEST_F(PrefsAutoSaveTest, AKillAfterTheFrameLosesNothing) {
    // Forked, not re-run: the child must write into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The forked child installs its own store, changes a value, runs one frame and kills itself.
    // SIGKILL runs no destructors or exit handlers, so what the parent reads afterwards must have
    // been written during that frame.
    EXPECT_EXIT(
        {
            PlayerPrefs::SetStore(std::make_shared<FilePrefs>(dir.path()));
            World world;
            world.Service<PrefsAutoSave>();
            PlayerPrefs::SetInt("LevelKey", 2);
            world.StepFrame();
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(FilePrefs(dir.path()).GetInt("LevelKey", 0), 2);
}

TEST(PrefsTest, RepeatedCorruptionNeverOverwritesAnEarlierBackup) {
    TempDir dir;
    // A set, so two backups under the same path would count as one.
    std::set<fs::path> asides;
    DebugCapture capture;
    for (int i = 0; i < 3; ++i) {
        // Loading moves the file away, so each round has to write a new one. The number in the
        // text shows later which round a backup belongs to.
        WriteFile(dir.path() / "prefs.json", "broken " + std::to_string(i));
        FilePrefs prefs(dir.path());
        ASSERT_TRUE(prefs.setAside().has_value());
        asides.insert(*prefs.setAside());
    }
    // Usually all three land within one second, so the names need telling apart.
    EXPECT_EQ(asides.size(), 3u);
    std::set<std::string> kept;
    // Distinct paths alone do not prove that the contents survived, so the backups are read back
    // too.
    for (auto& p : asides) kept.insert(ReadFile(p));
    EXPECT_EQ(kept, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(PrefsTest, UnusableEntriesAreDroppedAndTheOriginalKept) {
    TempDir dir;
    // The JSON itself is valid, so just the unusable entries go. Lists, booleans and null are not
    // storable, 99999999999 is above the int limit of 2147483647, and 1e300 fits a double but not
    // a float.
    const std::string text =
        R"({"LevelKey": 5, "Skin": "gold", "List": [1], "Flag": true, "Null": null,)"
        R"( "Huge": 99999999999, "Wide": 1e300, "Gift": 40})";
    WriteFile(dir.path() / "prefs.json", text);
    DebugCapture capture;
    FilePrefs prefs(dir.path());

    EXPECT_EQ(prefs.ToJson(), (nlohmann::json{{"LevelKey", 5}, {"Skin", "gold"}, {"Gift", 40}}));
    ASSERT_TRUE(prefs.setAside().has_value());
    // The whole original is kept, including the entries that were loaded.
    EXPECT_EQ(ReadFile(*prefs.setAside()), text);
    auto warnings = capture.Texts(Debug::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* key :
         {"\"List\"", "\"Flag\"", "\"Null\"", "\"Huge\": out of range", "\"Wide\""})
        EXPECT_NE(warnings[0].find(key), std::string::npos) << key << " in " << warnings[0];
    // Entries that were taken over must not be reported as problems.
    EXPECT_EQ(warnings[0].find("LevelKey"), std::string::npos);
}

TEST(PrefsTest, MismatchedGetsReturnTheDefault) {
    MemoryPrefs prefs;
    prefs.SetInt("i", 1);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "1");
    // The three expected reads for a key. The defaults -1 and "def" differ from the stored values,
    // so it is clear which one came back. The text "1" is not turned into a number, nor a number
    // into text.
    struct Case {
        const char* key;
        int i;
        float f;
        std::string s;
    } cases[] = {
        {"i", 1, -1.f, "def"},
        {"f", -1, 1.5f, "def"},
        {"s", -1, -1.f, "1"},
        {"missing", -1, -1.f, "def"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.i);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.f), c.f);
        EXPECT_EQ(prefs.GetString(c.key, "def"), c.s);
    }
    // A set takes the key over whatever type it held.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i", ""), "now text");
}

TEST(PrefsTest, UnwritableValuesAreRefusedAndChangeNothing) {
    MemoryPrefs prefs;
    prefs.SetFloat("f", 2.f);
    prefs.SetString("s", "ok");
    // The two valid sets come first, so the four errors belong to the four refused calls.
    DebugCapture capture;
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("f", std::numeric_limits<float>::infinity());
    // These bytes are not valid UTF-8 and could not be written as JSON text. The same rule holds
    // for the key in the next call.
    prefs.SetString("s", "\xc3\x28");
    prefs.SetInt("\xff", 1);
    EXPECT_EQ(prefs.GetFloat("f", 0), 2.f);
    EXPECT_EQ(prefs.GetString("s", ""), "ok");
    // Still two entries: the refused key was not added with some other spelling.
    EXPECT_EQ(prefs.ToJson().size(), 2u);
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 4u);
}

TEST(PrefsTest, DeleteKeyAndDeleteAll) {
    MemoryPrefs prefs;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteKey("a");
    // Deleting a key that does not exist is allowed and has no effect on the others.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
}

TEST(PrefsTest, AssignTakesAllOrNothing) {
    // The constructor takes its values from JSON, with the number 0.5 becoming a float entry.
    MemoryPrefs prefs(nlohmann::json{{"LevelKey", 4}, {"Volume", 0.5}, {"Skin", "red"}});
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 4);
    EXPECT_EQ(prefs.GetFloat("Volume", 0), 0.5f);
    EXPECT_EQ(prefs.GetString("Skin", ""), "red");

    // An array is no set of preferences. The other two pair a good LevelKey of 9 with a bad entry,
    // so a partial assignment would show as 9. 4294967296 is 2^32, which would become 0 if cut to
    // 32 bits.
    const nlohmann::json bad[] = {
        nlohmann::json::array({1}),
        {{"LevelKey", 9}, {"Flag", true}},
        {{"LevelKey", 9}, {"Big", 4294967296LL}},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(b.dump());
        EXPECT_THROW(prefs.Assign(b), std::invalid_argument);
        EXPECT_EQ(prefs.GetInt("LevelKey", 0), 4);
    }
    try {
        prefs.Assign({{"Flag", true}});
    } catch (const std::invalid_argument& e) {
        // The message quotes the key at fault, so a caller can tell which entry to correct.
        EXPECT_NE(std::string(e.what()).find("\"Flag\""), std::string::npos) << e.what();
    }
}

TEST(PrefsTest, DefaultDirectoryFollowsTheDataHomeRules) {
    // An absolute data folder is used directly. When it is unset, empty or relative, the path is
    // built from the home folder. Both values come in as arguments, so the test need not touch the
    // environment.
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"/data", "/home/p", "/data/tanglo"},
        {"", "/home/p", "/home/p/.local/share/tanglo"},
        {nullptr, "/home/p", "/home/p/.local/share/tanglo"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tanglo"},
    };
    for (auto& c : cases) {
        // A null pointer cannot be streamed as text, hence the label for the unset case.
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(FilePrefs::DirectoryFrom(c.xdg, c.home), c.expected);
    }
}

TEST(PrefsTest, PlayerPrefsForwardsToTheInstalledStore) {
    auto store = std::make_shared<MemoryPrefs>();
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetInt("LevelKey", 6);
    PlayerPrefs::SetString("ActiveSkin_Hoop", "gold");
    // Read from the store itself, which shows that the static calls keep no copy of their own.
    EXPECT_EQ(store->GetInt("LevelKey", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelKey"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("RatedOnce", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop", "default"), "gold");
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelKey"));

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelKey")) << "null installs a fresh memory store";
    // The local pointer keeps the old store alive, and replacing it has not cleared its values.
    EXPECT_EQ(store->GetInt("LevelKey", 0), 6);
}

}  // namespace
}  // namespace tanglo
