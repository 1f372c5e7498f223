// Preferences in a text storage (the browser's localStorage): every change
// is written at once and read back by the next page, nothing is written
// when nothing changed, unreadable texts are kept aside rather than lost,
// and a storage that refuses writes keeps the values in play.
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/StoragePrefs.h"

namespace tanglo {
namespace {

class FakeStorage : public TextStorage {
public:
    std::map<std::string, std::string> texts;
    int writes = 0;
    bool refuse = false;

    std::optional<std::string> Read(const std::string& name) const override {
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& name, const std::string& text, std::string& why) override {
        if (refuse) {
            why = "QuotaExceededError";
            return false;
        }
        ++writes;
        texts[name] = text;
        return true;
    }
};

TEST(StoragePrefs, EveryChangeIsWrittenAndReadByTheNextPage) {
    auto storage = std::make_shared<FakeStorage>();
    {
        StoragePrefs prefs(storage);
        prefs.SetInt("LevelKey", 7);
        prefs.SetFloat("Volume", 0.5f);
        prefs.SetString("ActiveSkin_Hoop", "gold");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        // No Save: a closed tab never gets to call it.
    }
    StoragePrefs next(storage);
    EXPECT_EQ(next.GetInt("LevelKey", 0), 7);
    EXPECT_FLOAT_EQ(next.GetFloat("Volume", 0.f), 0.5f);
    EXPECT_EQ(next.GetString("ActiveSkin_Hoop", ""), "gold");
    EXPECT_FALSE(next.HasKey("Gone"));

    next.DeleteAll();
    EXPECT_TRUE(StoragePrefs(storage).ToJson().empty());
}

TEST(StoragePrefs, SettingTheSameValueWritesNothing) {
    auto storage = std::make_shared<FakeStorage>();
    StoragePrefs prefs(storage);
    prefs.SetInt("LevelKey", 3);
    int writes = storage->writes;
    for (int i = 0; i < 100; ++i) prefs.SetInt("LevelKey", 3);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(storage->writes, writes);
}

TEST(StoragePrefs, UnreadableTextIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"LevelKey\": 4", "not valid JSON"},
        {"[1, 2]", "not an object"},
        {"{\"LevelKey\": 4, \"Bad\": [1]}", "\"Bad\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto storage = std::make_shared<FakeStorage>();
        storage->texts[StoragePrefs::DefaultName] = c.text;
        DebugCapture log;
        StoragePrefs prefs(storage);
        EXPECT_TRUE(log.Contains(Debug::Level::Warning, c.problem));
        EXPECT_EQ(storage->texts[prefs.SetAsideName()], c.text);
        prefs.SetInt("Coins", 5);
        EXPECT_EQ(StoragePrefs(storage).GetInt("Coins", 0), 5);
    }
}

TEST(StoragePrefs, RefusedWritesKeepTheValuesInPlayAndNeverOverwriteWhatCouldNotBeRead) {
    auto storage = std::make_shared<FakeStorage>();
    storage->texts[StoragePrefs::DefaultName] = "not json";
    storage->refuse = true;
    DebugCapture log;
    StoragePrefs prefs(storage);
    prefs.SetInt("LevelKey", 9);
    EXPECT_EQ(prefs.GetInt("LevelKey", 0), 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "not saving over"));
    EXPECT_EQ(storage->texts[StoragePrefs::DefaultName], "not json");

    // Once the storage takes writes again, the original goes aside first.
    storage->refuse = false;
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(storage->texts[prefs.SetAsideName()], "not json");
    EXPECT_EQ(StoragePrefs(storage).GetInt("LevelKey", 0), 9);
}

}  // namespace
}  // namespace tanglo
