/*
 * Turns the build's JSON settings into a BuildSettings record and refuses malformed values. Load
 * chooses the document, lays the release changes over it for a shipped launch and has Parse read
 * the result; LoadOrEmpty wraps Load and swaps an AssetError for a logged error and empty
 * settings. The Check functions share one convention: an empty string means the value is fine,
 * other text is the problem, which Parse reports on the field it came from. No state is kept
 * between calls.
 */
#include "platform/sdk/BuildSettings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/sdk/IUrlOpener.h"

namespace tanglo {

namespace {

// Refuses spaces, control characters and DEL. The unsigned cast lets bytes from 0x80 up pass, so
// UTF-8 text is accepted. An empty string passes too, so callers must test for that themselves.
bool Printable(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

// An empty value means "not set up for this build"; anything else is checked.
std::string Checked(const AssetValue& v, std::string (*check)(const std::string&)) {
    std::string s = v.StringOr("");
    if (s.empty()) return s;
    std::string problem = check(s);
    if (!problem.empty()) v.Fail(problem);
    return s;
}

}  // namespace

// Case matters: "00ff00ff00" passes, "00FF00FF00" does not.
std::string BuildSettings::CheckCrashReportAppId(const std::string& id) {
    bool ok = id.size() == 10 && std::all_of(id.begin(), id.end(), [](char c) {
                  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
              });
    return ok ? "" : "\"" + id + "\" is not ten lowercase hexadecimal characters";
}

std::string BuildSettings::CheckMailAddress(const std::string& address) {
    size_t at = address.find('@');
    // The npos test must come before the arithmetic on `at`, since npos + 1 wraps to 0. For "a@b",
    // `at` is 1 and 2 < 3 holds; for "a@", 2 < 2 fails, so the domain part can't be empty. No dot
    // is required in it.
    bool ok = Printable(address) && at != std::string::npos && at > 0 && at + 1 < address.size() &&
              address.find('@', at + 1) == std::string::npos &&
              address.find_first_of("<>,;:\"()[]\\") == std::string::npos;
    return ok ? "" : "\"" + address + "\" is not a mail address (name@domain)";
}

std::string BuildSettings::CheckStoreId(const std::string& id) {
    // It becomes part of the store page address, so only package-name
    // characters may appear.
    bool ok = !id.empty() && std::isalpha(static_cast<unsigned char>(id[0])) &&
              std::all_of(id.begin(), id.end(), [](char c) {
                  // The cast matters: passing a negative char to the <cctype> functions is
                  // undefined.
                  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
              });
    return ok ? "" : "\"" + id + "\" is not a package name (letters, digits, '.' and '_')";
}

std::string BuildSettings::CheckPageUrl(const std::string& url) {
    std::string problem = IUrlOpener::CheckUrl(url);
    if (!problem.empty()) return problem;
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return "\"" + url + "\" is not an http or https page";
    return "";
}

std::string BuildSettings::CheckSecurePageUrl(const std::string& url) {
    std::string problem = CheckPageUrl(url);
    if (!problem.empty()) return problem;
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "https://" ? "" : "\"" + url + "\" is not an https page";
}

std::string BuildSettings::StorePageUrl() const {
    return storeId.empty() ? "" : StorePagePrefix + storeId;
}

std::filesystem::path BuildSettings::DefaultPath() {
    return Assets::Path(RelativePath);
}

BuildSettings BuildSettings::Parse(const AssetValue& root) {
    // A new setting needs its key in this list as well as a line below. "comment" is listed but
    // not read.
    root.OnlyKeys({"CrashReportAppId", "SupportMailAddress", "AllowedIds", "storeId",
                   "storePageWebUrl", "privacyPolicyUrl", "userAgreementUrl", "publisher",
                   "enableDebug", "comment"});
    BuildSettings s;
    s.CrashReportAppId = Checked(root["CrashReportAppId"], CheckCrashReportAppId);
    s.SupportMailAddress = Checked(root["SupportMailAddress"], CheckMailAddress);
    for (const AssetValue& item : root["AllowedIds"].ItemsOr()) {
        std::string id = item.String();
        // Unlike the single fields, where empty means not set up, an empty entry in this list is
        // an error.
        if (id.empty() || !Printable(id)) item.Fail("an advertising id must be non-empty text");
        s.AllowedIds.push_back(std::move(id));
    }
    // The fallback repeats the member's initialiser; change both together.
    s.enableDebug = root["enableDebug"].BoolOr(true);
    s.storeId = Checked(root["storeId"], CheckStoreId);
    s.storePageWebUrl = Checked(root["storePageWebUrl"], CheckSecurePageUrl);
    s.privacyPolicyUrl = Checked(root["privacyPolicyUrl"], CheckPageUrl);
    s.userAgreementUrl = Checked(root["userAgreementUrl"], CheckPageUrl);
    s.publisher = PublisherSettings::Parse(root["publisher"]);
    return s;
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file, bool shipped) {
    std::error_code ec;
    // Only a file that is truly absent counts as missing. One whose status can't be obtained has
    // another type and goes on to the read below.
    if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found) {
        Debug::LogWarning("Build settings " + file.string() +
                          " not found: no crash service id, support mail, store id, policy "
                          "pages or ad placements for this run");
        return {};
    }
    auto parse = [](const AssetValue& root) { return Parse(root); };
    std::filesystem::path release = file.parent_path() / ReleaseFileName;
    if (!shipped || !std::filesystem::is_regular_file(release, ec))
        return Assets::LoadFile(file, parse);
    nlohmann::json doc = Assets::ReadJson(file);
    nlohmann::json changes = Assets::ReadJson(release);
    // merge_patch with a non-object would replace the whole document, so both must be objects. The
    // offending file goes through the ordinary load instead, so that a complaint names it alone.
    if (!doc.is_object() || !changes.is_object())
        return Assets::LoadFile(doc.is_object() ? release : file, parse);
    // Objects merge key by key, arrays are replaced whole and null removes a key. With {"storeId":
    // "a.b", "enableDebug": true} and the change {"enableDebug": false}, storeId stays "a.b" and
    // enableDebug becomes false.
    doc.merge_patch(changes);
    // Parse sees only the merged document, so the label names both files: a bad value may come
    // from either.
    return Assets::ParseRecord(doc, file.string() + " with " + release.string(), parse);
}

BuildSettings BuildSettings::LoadOrEmpty(const std::filesystem::path& file, bool shipped) {
    try {
        return Load(file, shipped);
    } catch (const AssetError& e) {
        Debug::LogError(std::string("Build settings not used: ") + e.what());
        return {};
    }
}

}  // namespace tanglo
