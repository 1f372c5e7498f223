// The build settings file: the shipped one loads, a missing one gives empty
// values with a warning, and a bad one is refused naming the file and field.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/TempDir.h"
#include "platform/sdk/BuildSettings.h"

namespace tanglo {
namespace {

using testing_support::TempDir;

TEST(BuildSettingsTest, ShippedFileLoadsAndNamesEveryPlacementTheGameOpens) {
    BuildSettings s = BuildSettings::Load(std::filesystem::path(TANGLO_SOURCE_DIR) / "assets" /
                                          BuildSettings::RelativePath);
    EXPECT_EQ(s.StorePageUrl(), "market://details?id=" + s.storeId);
    EXPECT_FALSE(s.privacyPolicyUrl.empty());
    EXPECT_FALSE(s.userAgreementUrl.empty());
    // Pairs each placement name with the kind of ad it must have. A placement added to the shipped
    // file has to be added here too, because the size check below compares the two counts.
    const std::pair<const char*, AdKind> placements[] = {
        {"banner", AdKind::Banner},
        {"game_win", AdKind::Interstitial},
        {"level_fail_mfzs", AdKind::Rewarded},
        {"hint_mfzs", AdKind::Rewarded},
        {"load_msg", AdKind::Native},
        {"double_mfzs", AdKind::Rewarded},
        {"level_win", AdKind::Interstitial},
        {"shop_mfzs", AdKind::Rewarded},
        {"exit_game", AdKind::Interstitial},
    };
    for (auto [name, kind] : placements) EXPECT_EQ(s.publisher.KindOf(name), kind) << name;
    // The loop proves that every listed name is present with its kind; the equal size proves that
    // the file holds no others.
    EXPECT_EQ(s.publisher.placements.size(), std::size(placements));
}

TEST(BuildSettingsTest, EveryFieldIsRead) {
    TempDir dir;
    // Sets each field to a known value, so that one dropped by the loader shows up in the checks
    // below.
    auto file = dir.Write("build.json", R"j({
        "CrashReportAppId": "0a1b2c3d4e",
        "SupportMailAddress": "help@tanglo.example",
        "AllowedIds": ["38400000-8cf0-11bd-b23e-10b96e40000d"],
        "storeId": "com.tanglo.game",
        "privacyPolicyUrl": "https://tanglo.example/privacy",
        "userAgreementUrl": "https://tanglo.example/terms",
        "publisher": {"ads": false, "ready": ["banner"], "rewardedFinish": "watched",
                      "interstitialSeconds": 2.5, "rewardedSeconds": 0, "bannerHeight": 168,
                      "placements": {"banner": "banner", "shop_mfzs": "rewarded"}}
    })j");
    BuildSettings s = BuildSettings::Load(file);
    EXPECT_EQ(s.CrashReportAppId, "0a1b2c3d4e");
    EXPECT_EQ(s.SupportMailAddress, "help@tanglo.example");
    EXPECT_EQ(s.AllowedIds, std::vector<std::string>{"38400000-8cf0-11bd-b23e-10b96e40000d"});
    EXPECT_EQ(s.StorePageUrl(), "market://details?id=com.tanglo.game");
    EXPECT_FALSE(s.publisher.adsEnabled);
    // Giving ready as a list turns allReady off and fills readyPlacements with the names. The
    // listed name must also appear under placements; the table of bad values has a case for a name
    // that does not.
    EXPECT_FALSE(s.publisher.allReady);
    EXPECT_EQ(s.publisher.readyPlacements, std::set<std::string>{"banner"});
    EXPECT_EQ(s.publisher.rewardedFinish, RewardedFinish::Watched);
    EXPECT_FLOAT_EQ(s.publisher.interstitialSeconds, 2.5f);
    // Zero is a valid duration here, while the table of bad values refuses -1. The banner height
    // is stricter and refuses 0 as well.
    EXPECT_FLOAT_EQ(s.publisher.rewardedSeconds, 0.f);
    EXPECT_FLOAT_EQ(s.publisher.bannerHeight, 168.f);
    EXPECT_EQ(s.publisher.KindOf("shop_mfzs"), AdKind::Rewarded);
}

TEST(BuildSettingsTest, MissingFileGivesEmptyValuesAndAWarning) {
    TempDir dir;
    DebugCapture log;
    // A missing file does not make Load throw; it is reported as a warning that carries the full
    // path. A file that exists but is bad does throw, as the next test shows.
    BuildSettings s = BuildSettings::Load(dir.path() / "build.json");
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, (dir.path() / "build.json").string()));
    EXPECT_EQ(s.CrashReportAppId, "");
    EXPECT_EQ(s.SupportMailAddress, "");
    EXPECT_TRUE(s.AllowedIds.empty());
    EXPECT_EQ(s.StorePageUrl(), "");
    EXPECT_EQ(s.privacyPolicyUrl, "");
    EXPECT_TRUE(s.publisher.placements.empty());
}

TEST(BuildSettingsTest, BadValuesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        // Where the fault lies, as it must appear in the message: a dotted path for nested fields
        // and a zero-based index for array entries, as in AllowedIds[1] for the second entry. For
        // broken JSON it is the line number instead.
        const char* field;
        const char* says;
    };
    // The raw strings use the delimiter j because one of the texts contains a closing bracket
    // followed by a quote, which would end a plain raw string early. Each row has one fault: the
    // id 0a1b2c3d, for instance, is in lowercase hexadecimal but has eight digits where ten are
    // asked for.
    const Case cases[] = {
        {R"j({"CrashReportAppId": "0A1B2C3D4E"})j", "CrashReportAppId", "lowercase hexadecimal"},
        {R"j({"CrashReportAppId": "0a1b2c3d"})j", "CrashReportAppId", "ten"},
        {R"j({"CrashReportAppId": 12})j", "CrashReportAppId", "string"},
        {R"j({"SupportMailAddress": "no at sign"})j", "SupportMailAddress", "mail address"},
        {R"j({"SupportMailAddress": "a@b@c"})j", "SupportMailAddress", "mail address"},
        {R"j({"AllowedIds": "one"})j", "AllowedIds", "array"},
        {R"j({"AllowedIds": ["ok", ""]})j", "AllowedIds[1]", "non-empty"},
        {R"j({"storeId": "com.x&id=evil"})j", "storeId", "package name"},
        {R"j({"privacyPolicyUrl": "javascript:alert(1)"})j", "privacyPolicyUrl", "not allowed"},
        {R"j({"userAgreementUrl": "mailto:a@b"})j", "userAgreementUrl", "http or https"},
        {R"j({"storePageWebUrl": "http://x.example/app"})j", "storePageWebUrl", "https"},
        {R"j({"privacyUrl": "https://x.example"})j", "privacyUrl", "unknown field"},
        {R"j({"publisher": {"ready": "some"}})j", "publisher.ready", "\"all\""},
        {R"j({"publisher": {"ready": ["nope"]}})j", "publisher.ready[0]",
         "not one of the placements"},
        {R"j({"publisher": {"rewardedFinish": "skip"}})j", "publisher.rewardedFinish", "skip"},
        {R"j({"publisher": {"placements": {"x": "video"}}})j", "publisher.placements.x", "video"},
        {R"j({"publisher": {"rewardedSeconds": -1}})j", "publisher.rewardedSeconds", ""},
        {R"j({"publisher": {"bannerHeight": 0}})j", "publisher.bannerHeight", ""},
        {R"j({"publisher": {"ads": "yes"}})j", "publisher.ads", ""},
        {"{\"storeId\": \"com.x\",\n \"AllowedIds\": [}", "line 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case writes to a directory of its own, so nothing from an earlier row can affect
        // it.
        TempDir dir;
        auto file = dir.Write("build.json", c.text);
        try {
            BuildSettings::Load(file);
            // Records the failure without leaving the test, so the LoadOrEmpty checks and the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            std::string what = e.what();
            // The message has to name the file, the place and the reason. An exception of another
            // type is not caught here and fails the test.
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
        // Created after the Load above has thrown, so an error found in it must come from
        // LoadOrEmpty.
        DebugCapture log;
        // Takes the same bad file but logs an error and returns a value where Load throws.
        BuildSettings s = BuildSettings::LoadOrEmpty(file);
        EXPECT_TRUE(log.Contains(Debug::Level::Error, file.string()));
        EXPECT_EQ(s.storeId, "");
        EXPECT_EQ(testing_support::ReadFile(file), c.text) << "the file is left as it was";
    }
}

}  // namespace
}  // namespace tanglo

namespace tanglo {
namespace {

TEST(BuildSettingsReleaseTest, AShippedLaunchReadsTheReleaseFileOverTheSettings) {
    testing_support::TempDir dir;
    auto file = dir.Write("build.json", R"j({"storeId": "com.tanglo.game",
        "AllowedIds": ["qa-1"], "enableDebug": true})j");
    EXPECT_TRUE(BuildSettings::Load(file).enableDebug) << "nothing to lay over yet";
    // The second argument asks for the release file as well. None has been written yet, and its
    // absence is not an error: the value from the settings stands.
    EXPECT_TRUE(BuildSettings::Load(file, true).enableDebug);

    // Load is given just the settings path, so the release file is found by its fixed name in the
    // same directory.
    dir.Write(BuildSettings::ReleaseFileName, R"j({"comment": "shipped", "enableDebug": false})j");
    BuildSettings shipped = BuildSettings::Load(file, true);
    EXPECT_FALSE(shipped.enableDebug);
    // The release file does not mention storeId or AllowedIds, so both keep their values from the
    // settings; it replaces only the fields it names.
    EXPECT_EQ(shipped.storeId, "com.tanglo.game");
    EXPECT_EQ(shipped.AllowedIds, std::vector<std::string>{"qa-1"});
    EXPECT_TRUE(BuildSettings::Load(file, false).enableDebug) << "a developer build ignores it";

    // The release file is checked like the settings, and named when bad.
    auto release = dir.Write(BuildSettings::ReleaseFileName, R"j({"enableDebug": "no"})j");
    try {
        // The settings file itself is still good, so the exception must come from the release
        // file, and the message has to carry that file's path.
        BuildSettings::Load(file, true);
        ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(release.string()), std::string::npos) << what;
        EXPECT_NE(what.find("enableDebug"), std::string::npos) << what;
    }
}

TEST(BuildSettingsReleaseTest, TheShippedReleaseFileTurnsTheDebugButtonOff) {
    auto file = std::filesystem::path(TANGLO_SOURCE_DIR) / "assets" / BuildSettings::RelativePath;
    // Both calls read the same settings file, so the change from true to false can only come from
    // the release file shipped beside it.
    EXPECT_TRUE(BuildSettings::Load(file).enableDebug);
    EXPECT_FALSE(BuildSettings::Load(file, true).enableDebug);
}

}  // namespace
}  // namespace tanglo
