// Who gets the debug tools, what they log, and the preference helpers the
// console runs.
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "game/ui/DebugTools.h"
#include "platform/core/Application.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/InstallMode.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {
namespace {

// The debug flag, the publisher and the preference store outlive a test, so each test begins with
// an empty in-memory store and the destructor puts all three back.
class DebugToolsTest : public ::testing::Test {
protected:
    DebugToolsTest() { PlayerPrefs::SetStore(std::make_shared<MemoryPrefs>()); }
    ~DebugToolsTest() override {
        Log::IsDebug = false;
        Sdks::Reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // The device answers the id request with `id`, or fails with `error`.
    void Device(const std::string& id, const std::string& error = "") {
        LocalPublisherSdk::Options o;
        o.settings.advertisingId = id;
        o.settings.advertisingIdError = error;
        // This has to run before Create, because the tools have already made their decision when
        // Create returns.
        Sdks::SetPublisher(std::make_shared<LocalPublisherSdk>(std::move(o)));
    }

    // The order matters: the build kind is set first, and the allowed ids are filled in before
    // EndBuild, so both are in place when the component decides. The caller can read IsDebug
    // straight away without stepping a frame.
    static DebugTools& Create(World& w, bool developer, std::vector<std::string> allowed) {
        w.Service<InstallMode>().SetDeveloperBuild(developer);
        w.BeginBuild();
        DebugTools& tools = w.CreateNode("DebugTools").AddComponent<DebugTools>();
        tools.AllowedIds = std::move(allowed);
        w.EndBuild();
        return tools;
    }
    // The short form builds in the fixture's own world, for tests that need just one launch.
    DebugTools& Create(bool developer, std::vector<std::string> allowed) {
        return Create(world, developer, std::move(allowed));
    }

    // The debug log lines, without their time stamps.
    static std::vector<std::string> Untimed(const DebugCapture& capture) {
        std::vector<std::string> out;
        // The pattern takes off one leading stamp and the space after it, so "[12:30:05:07.1234]
        // Added" becomes "Added". A line without a stamp passes unchanged.
        static const std::regex stamp(R"(^\[\d\d:\d\d:\d\d:\d\d\.\d{4}\] )");
        for (const auto& l : capture.lines()) out.push_back(std::regex_replace(l.text, stamp, ""));
        return out;
    }

    World world;
};

// Each case gives a build kind and the device's answer, then checks the decision in four places:
// the component's flag, the global debug flag, the console and the exact log lines. Ids must match
// exactly, so a difference in case is enough to be refused.
TEST_F(DebugToolsTest, DecidesOncePerLaunchByBuildAndAdvertisingId) {
    const struct {
        const char* what;
        bool developer;
        std::string id, error;
        bool added;
        std::vector<std::string> logged;
    } cases[] = {
        {"developer build",
         true,
         "",
         "",
         true,
         {"Added Device Console", "[DebugTools] This is developer build. Adding debug tools."}},
        {"release, id on the list",
         false,
         "dev-phone-2",
         "",
         true,
         {"Added Device Console", "[DebugTools] Recognized adId, adding debug tools. dev-phone-2"}},
        {"release, id off the list", false, "stranger", "", false, {}},
        {"release, id differs in case", false, "DEV-PHONE-2", "", false, {}},
        // The error goes through the debug log, which is still off.
        {"release, the request fails", false, "", "tracking is limited", false, {}},
        {"release, no id", false, "", "", false, {}},
    };
    for (const auto& c : cases) {
        // A new world per case stands for a new launch, with its own services. The global flag has
        // to be cleared by hand, since a case that adds the tools leaves it on.
        World launch;
        Log::IsDebug = false;
        Device(c.id, c.error);
        DebugCapture capture;
        DebugTools& tools = Create(launch, c.developer, {"dev-phone-1", "dev-phone-2"});
        DebugConsole* console = launch.FindService<DebugConsole>();
        EXPECT_EQ(tools.IsDebug, c.added) << c.what;
        EXPECT_EQ(Log::IsDebug, c.added) << c.what;
        // The console pointer can be null, and that counts as not started.
        EXPECT_EQ(console && console->started(), c.added) << c.what;
        EXPECT_EQ(Untimed(capture), c.logged) << c.what;
    }
}

// The failed request gave no log line in the table above. With the flag already on, the same
// failure is reported, and the tools are still not added.
TEST_F(DebugToolsTest, AFailedRequestIsLoggedWhenDebugLoggingIsAlreadyOn) {
    Log::IsDebug = true;
    Device("", "tracking is limited");
    DebugCapture capture;
    DebugTools& tools = Create(false, {"dev-phone-1"});
    EXPECT_FALSE(tools.IsDebug);
    EXPECT_EQ(Untimed(capture),
              std::vector<std::string>{"[DebugTools] Error getting adId: tracking is limited"});
}

TEST_F(DebugToolsTest, PrefHelpersStoreWhatParsesAndNothingElse) {
    using W = DebugTools::Words;
    PlayerPrefs::SetInt("GemKey", 7);
    PlayerPrefs::SetString("Name", "old");

    // Too few words: nothing happens.
    DebugTools::RemovePref(W{"RemovePref"});
    DebugTools::PrefChangeInt(W{"PrefChangeInt", "GemKey"});
    DebugTools::PrefChangeString(W{"PrefChangeString", "Name"});
    DebugTools::PrefChangeFloat(W{"PrefChangeFloat", "Speed"});
    EXPECT_EQ(PlayerPrefs::ToJson(), (nlohmann::json{{"GemKey", 7}, {"Name", "old"}}));

    // Word 0 is the command itself, word 1 the key and word 2 the value. Further words are
    // dropped, so "Mo" is stored without "ignored".
    DebugTools::PrefChangeInt(W{"PrefChangeInt", "GemKey", "900"});
    DebugTools::PrefChangeInt(W{"PrefChangeInt", "Lives", "-3"});
    DebugTools::PrefChangeString(W{"PrefChangeString", "Name", "Mo", "ignored"});
    DebugTools::PrefChangeFloat(W{"PrefChangeFloat", "Speed", "1.25"});
    EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives"), -3);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Mo");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Speed"), 1.25f);
    DebugTools::RemovePref(W{"RemovePref", "Name"});
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));

    // The snapshot is compared after all the bad values, so a helper that stored something before
    // throwing would be noticed.
    nlohmann::json before = PlayerPrefs::ToJson();
    // The whole word must be a number: trailing letters, a fraction, an empty word and a leading
    // space are all refused. 99999999999 is all digits but does not fit a 32-bit int.
    for (const char* bad : {"abc", "12abc", "1.5", "", "99999999999", " 5"})
        EXPECT_THROW(DebugTools::PrefChangeInt(W{"PrefChangeInt", "GemKey", bad}),
                     DebugTools::ParseError)
            << bad;
    // "nan" and "inf" are refused although C's own parsers accept them. 1e99 fits a double but is
    // far above the largest float, about 3.4e38.
    for (const char* bad : {"abc", "nan", "inf", "1.5x", "1e99"})
        EXPECT_THROW(DebugTools::PrefChangeFloat(W{"PrefChangeFloat", "Speed", bad}),
                     DebugTools::ParseError)
            << bad;
    EXPECT_EQ(PlayerPrefs::ToJson(), before);
}

// The helpers throw on a bad value. Run from the console, the exception must not reach the caller
// but turn into an error line.
TEST_F(DebugToolsTest, TheConsolePrintsAParseErrorAndStoresNothing) {
    PlayerPrefs::SetInt("GemKey", 40);
    DebugTools& tools = Create(true, {});
    DebugConsole& console = world.Service<DebugConsole>();
    // Lines printed while the tools were being added are dropped, so the indexes below count from
    // the first command.
    console.Clear();
    ASSERT_TRUE(tools.IsDebug);

    EXPECT_NO_THROW(console.Execute("PrefChangeInt GemKey abc"));
    console.Execute("PrefChangeInt GemKey");
    console.Execute("PrefChangeInt GemKey 900");
    auto lines = console.Lines();
    // Three commands give two lines each, with the answer as the second, so the answers stand at
    // 1, 3 and 5.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].text, "PrefChangeInt: \"abc\" is not a whole number");
    EXPECT_EQ(lines[1].level, Debug::Level::Error);
    // With too few words the helper called directly does nothing and says nothing, while the
    // console answers with the usage.
    EXPECT_EQ(lines[3].text, "usage: PrefChangeInt KEY VALUE");
    EXPECT_EQ(lines[5].text, "GemKey = 900");
    EXPECT_EQ(PlayerPrefs::GetInt("GemKey"), 900);
}

// The expected header is put together from the same Application calls, and the version is then
// compared with the build's own macro, so a wrong version cannot agree with itself.
TEST_F(DebugToolsTest, SendLogsBuildsTheFourLineHeader) {
    EXPECT_EQ(
        DebugTools::SendLogs(),
        (std::vector<std::string>{"[ ---- ]", "[ AppVersion: " + Application::version() + " ]",
                                  "[ Platform: " + Application::platform() + " ]", "[ ---- ]"}));
    EXPECT_EQ(Application::version(), TANGLO_APP_VERSION);
#ifdef __linux__
    EXPECT_EQ(Application::platform(), "Linux");
#endif
}

}  // namespace
}  // namespace tanglo
