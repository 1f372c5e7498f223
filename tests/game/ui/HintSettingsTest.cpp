// The hint's price file: the shipped one names the price, a missing one
// gives the default, and a bad one is refused naming the file and field
// while the game goes on at the default.
#include <gtest/gtest.h>

#include "game/ui/HintSettings.h"
#include "platform/core/Assets.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/TempDir.h"

namespace tanglo {
namespace {

using testing_support::TempDir;

// The shipped price is compared with the literal 100, so changing the file fails here, while a
// missing file is compared with DefaultCost.
TEST(HintSettingsTest, TheShippedFileAndAMissingOneCostAHundred) {
    HintSettings shipped = HintSettings::Load(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets" /
                                              HintSettings::RelativePath);
    EXPECT_EQ(shipped.HintCost, 100);

    TempDir dir;
    DebugCapture log;
    EXPECT_EQ(HintSettings::Load(dir.path() / "hint.json").HintCost, HintSettings::DefaultCost);
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "hint.json"));
    // Zero is a valid price and must not be mistaken for a missing value.
    EXPECT_EQ(HintSettings::Load(dir.Write("hint.json", R"({"HintCost": 0})")).HintCost, 0);
}

TEST(HintSettingsTest, BadValuesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The second string is what the message must contain. A key with the wrong case is refused by
    // its own name and not ignored, an array is told that an object is needed, and broken JSON is
    // reported by its line.
    const Case cases[] = {
        {R"({"HintCost": -1})", "HintCost"},    {R"({"HintCost": 2.5})", "HintCost"},
        {R"({"HintCost": "100"})", "HintCost"}, {R"({"HintCost": 1000001})", "HintCost"},
        {R"({"hintCost": 100})", "hintCost"},   {R"([100])", "object"},
        {"{\"HintCost\": }", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        auto file = dir.Write("hint.json", c.text);
        // The message is checked for two things, so the exception is caught by hand. Without the
        // failure in the try block, a file that loads would pass unnoticed.
        try {
            HintSettings::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
        // This capture begins after the throwing Load, so the error found in it comes from
        // LoadOrDefault.
        DebugCapture log;
        EXPECT_EQ(HintSettings::LoadOrDefault(file).HintCost, HintSettings::DefaultCost);
        EXPECT_TRUE(log.Contains(Debug::Level::Error, file.string()));
    }
}

}  // namespace
}  // namespace tanglo
