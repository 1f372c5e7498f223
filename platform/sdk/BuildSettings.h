// The values that differ per build and must never be compiled in: the crash
// service's application id, the support mail address, the advertising ids
// allowed to open the debug console, the store id, the policy page
// addresses and the publisher SDK's placements. All come from one file,
// settings/build.json in the asset folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/PublisherSettings.h"

namespace tanglo {

class AssetValue;

struct BuildSettings {
    static constexpr const char* RelativePath = "settings/build.json";
    // Beside it: what a shipped build changes (the debug button off). Laid
    // over the file for launches that are not developer builds.
    static constexpr const char* ReleaseFileName = "build.release.json";
    static constexpr const char* StorePagePrefix = "market://details?id=";

    // Ten lowercase hexadecimal characters, or empty when not set up.
    std::string CrashReportAppId;
    std::string SupportMailAddress;
    // Advertising ids of devices that get the debug tools in release builds.
    std::vector<std::string> AllowedIds;
    // Shows the start screen's debug button and puts crash reporting into
    // debug mode. On unless the file turns it off; a shipped build does.
    bool enableDebug = true;
    // The application's id in the store (a package name such as
    // "com.example.game").
    std::string storeId;
    // The store page as an https address, for machines without a store
    // (the desktop build sends a rating player there).
    std::string storePageWebUrl;
    // http or https pages.
    std::string privacyPolicyUrl;
    std::string userAgreementUrl;
    PublisherSettings publisher;

    // "market://details?id=" and the store id; empty without a store id.
    std::string StorePageUrl() const;

    // Assets::Path("settings/build.json").
    static std::filesystem::path DefaultPath();
    // A missing file gives empty values and a logged warning. A file that
    // cannot be read or holds a bad value throws an AssetError naming the
    // file and the field. `shipped`: the release file beside it, when there
    // is one, replaces the fields it names.
    static BuildSettings Load(const std::filesystem::path& file = DefaultPath(),
                              bool shipped = false);
    // The same, but a bad file is logged as an error and gives empty
    // values, for start-up code that must go on regardless.
    static BuildSettings LoadOrEmpty(const std::filesystem::path& file = DefaultPath(),
                                     bool shipped = false);
    static BuildSettings Parse(const AssetValue& root);

    // The checks Parse applies, for values from elsewhere: empty when fine.
    static std::string CheckCrashReportAppId(const std::string& id);
    static std::string CheckMailAddress(const std::string& address);
    static std::string CheckStoreId(const std::string& id);
    static std::string CheckPageUrl(const std::string& url);
    static std::string CheckSecurePageUrl(const std::string& url);
};

}  // namespace tanglo
