// The preference stores: values survive a reload of the file, saving leaves
// no temporary behind, unreadable files are set aside rather than lost, and
// type mismatches or bad values never change what is stored.
#include <cctype>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs.h"

namespace tanglo {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using testing_support::TempDir;

std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// prefs.json.corrupt-YYYYMMDD-HHMMSS
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.json.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
            return false;
    }
    return true;
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

TEST(PrefsTest, FileValuesSurviveAReload) {
    TempDir dir;
    {
        FilePrefs prefs(dir.path());
        prefs.SetInt("LevelKey", 42);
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
    EXPECT_EQ(again.GetFloat("Volume", 0), 0.1f);
    // A float that happens to be whole stays a float.
    EXPECT_EQ(again.GetFloat("Whole", 0), 2.f);
    EXPECT_EQ(again.GetInt("Whole", -1), -1);
    EXPECT_EQ(again.GetString("ActiveSkin_Hoop", ""), "Gold ⭐ 金");
    EXPECT_TRUE(again.HasKey("Empty"));
    EXPECT_EQ(again.GetString("Empty", "x"), "");
    EXPECT_EQ(again.ToJson().size(), 7u);
}

TEST(PrefsTest, SaveIsAtomicAndLeavesOnlyTheFile) {
    TempDir dir;
    fs::path nested = dir.path() / "a" / "b";
    FilePrefs prefs(nested);
    EXPECT_FALSE(fs::exists(nested)) << "nothing is written before Save";
    prefs.SetInt("LevelKey", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("LevelKey", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FileNames(nested), std::set<std::string>{"prefs.json"});
    EXPECT_EQ(nlohmann::json::parse(ReadFile(nested / "prefs.json")),
              (nlohmann::json{{"LevelKey", 2}}));
}

TEST(PrefsTest, SaveFailureIsReportedNotThrown) {
    TempDir dir;
    WriteFile(dir.path() / "blocker", "a file where the directory should be");
    FilePrefs prefs(dir.path() / "blocker" / "tanglo");
    prefs.SetInt("LevelKey", 3);
    DebugCapture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 1u);
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 3) << "a failed save keeps the values";
}

TEST(PrefsTest, CorruptFileIsMovedAsideAndDefaultsUsed) {
    const char* contents[] = {
        "{\"LevelKey\": 3",     "[1, 2]", "", "\"text\"", "{\"a\": 1,}", "\xff\xfe{}",
        "{\"s\": \"\xc3\x28\"}"};
    for (const char* text : contents) {
        SCOPED_TRACE(testing::Message() << "contents: " << text);
        TempDir dir;
        WriteFile(dir.path() / "prefs.json", text);
        DebugCapture capture;
        FilePrefs prefs(dir.path());

        EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
        EXPECT_EQ(prefs.GetInt("LevelKey", 7), 7);
        ASSERT_TRUE(prefs.setAside().has_value());
        EXPECT_TRUE(IsAsideName(prefs.setAside()->filename().string()))
            << prefs.setAside()->filename();
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));
        EXPECT_EQ(ReadFile(*prefs.setAside()), text) << "the set-aside file keeps every byte";
        auto warnings = capture.Texts(Debug::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(prefs.setAside()->filename().string()), std::string::npos)
            << warnings[0];

        prefs.SetInt("LevelKey", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(FilePrefs(dir.path()).GetInt("LevelKey", 0), 1);
        EXPECT_TRUE(fs::exists(*prefs.setAside())) << "saving does not touch the set-aside file";
    }
}

TEST(PrefsTest, RepeatedCorruptionNeverOverwritesAnEarlierBackup) {
    TempDir dir;
    std::set<fs::path> asides;
    DebugCapture capture;
    for (int i = 0; i < 3; ++i) {
        WriteFile(dir.path() / "prefs.json", "broken " + std::to_string(i));
        FilePrefs prefs(dir.path());
        ASSERT_TRUE(prefs.setAside().has_value());
        asides.insert(*prefs.setAside());
    }
    // Usually all three land within one second, so the names need telling apart.
    EXPECT_EQ(asides.size(), 3u);
    std::set<std::string> kept;
    for (auto& p : asides) kept.insert(ReadFile(p));
    EXPECT_EQ(kept, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(PrefsTest, UnusableEntriesAreDroppedAndTheOriginalKept) {
    TempDir dir;
    const std::string text =
        R"({"LevelKey": 5, "Skin": "gold", "List": [1], "Flag": true, "Null": null,)"
        R"( "Huge": 99999999999, "Wide": 1e300, "Gift": 40})";
    WriteFile(dir.path() / "prefs.json", text);
    DebugCapture capture;
    FilePrefs prefs(dir.path());

    EXPECT_EQ(prefs.ToJson(), (nlohmann::json{{"LevelKey", 5}, {"Skin", "gold"}, {"Gift", 40}}));
    ASSERT_TRUE(prefs.setAside().has_value());
    EXPECT_EQ(ReadFile(*prefs.setAside()), text);
    auto warnings = capture.Texts(Debug::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* key : {"\"List\"", "\"Flag\"", "\"Null\"", "\"Huge\"", "\"Wide\""})
        EXPECT_NE(warnings[0].find(key), std::string::npos) << key << " in " << warnings[0];
    EXPECT_EQ(warnings[0].find("LevelKey"), std::string::npos);
}

TEST(PrefsTest, MismatchedGetsReturnTheDefault) {
    MemoryPrefs prefs;
    prefs.SetInt("i", 1);
    prefs.SetFloat("f", 1.5f);
    prefs.SetString("s", "1");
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
    DebugCapture capture;
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("f", std::numeric_limits<float>::infinity());
    prefs.SetString("s", "\xc3\x28");
    prefs.SetInt("\xff", 1);
    EXPECT_EQ(prefs.GetFloat("f", 0), 2.f);
    EXPECT_EQ(prefs.GetString("s", ""), "ok");
    EXPECT_EQ(prefs.ToJson().size(), 2u);
    EXPECT_EQ(capture.Texts(Debug::Level::Error).size(), 4u);
}

TEST(PrefsTest, DeleteKeyAndDeleteAll) {
    MemoryPrefs prefs;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteKey("a");
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
}

TEST(PrefsTest, AssignTakesAllOrNothing) {
    MemoryPrefs prefs(nlohmann::json{{"LevelKey", 4}, {"Volume", 0.5}, {"Skin", "red"}});
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 4);
    EXPECT_EQ(prefs.GetFloat("Volume", 0), 0.5f);
    EXPECT_EQ(prefs.GetString("Skin", ""), "red");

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
        EXPECT_NE(std::string(e.what()).find("\"Flag\""), std::string::npos) << e.what();
    }
}

TEST(PrefsTest, DefaultDirectoryFollowsTheDataHomeRules) {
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
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(FilePrefs::DirectoryFrom(c.xdg, c.home), c.expected);
    }
}

TEST(PrefsTest, PlayerPrefsForwardsToTheInstalledStore) {
    auto store = std::make_shared<MemoryPrefs>();
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetInt("LevelKey", 6);
    PlayerPrefs::SetString("ActiveSkin_Hoop", "gold");
    EXPECT_EQ(store->GetInt("LevelKey", 0), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelKey"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("RatedOnce", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveSkin_Hoop", "default"), "gold");
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelKey"));

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelKey")) << "null installs a fresh memory store";
    EXPECT_EQ(store->GetInt("LevelKey", 0), 6);
}

}  // namespace
}  // namespace tanglo
