/*
 * Judges an address by its form alone and hands it on only when nothing is wrong with it. CheckUrl
 * returns the first problem it meets as text, so an empty result means the address passed. Open
 * logs that text and gives false, or passes the unchanged address to the subclass's Launch and
 * returns its answer.
 */
#include "platform/sdk/IUrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/Debug.h"

namespace tanglo {

namespace {

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Makes a refused address fit for one log line: control characters become '?', and an 81-byte
// address shows its first 80 bytes and then dots.
std::string Quoted(std::string_view url) {
    constexpr size_t shown = 80;
    std::string s(url.substr(0, shown));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "\"" + s + (url.size() > shown ? "...\"" : "\"");
}

}  // namespace

std::string IUrlOpener::CheckUrl(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > MaxUrlLength)
        return "the address is longer than " + std::to_string(MaxUrlLength) + " characters";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ')
            return Quoted(url) + " has a space or control character in it";
    }
    // Whatever stands before the first colon counts as the scheme, so "localhost:80" gets through
    // here with scheme "localhost" and is refused at the end.
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + colon, IsSchemeChar))
        return Quoted(url) + " does not start with a scheme (http, https, mailto or market)";
    // Lowercased for the comparisons below, so "HTTPS:" counts as https.
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = url.substr(colon + 1);

    if (scheme == "mailto") {
        if (rest.empty()) return Quoted(url) + " names no address";
        return "";
    }
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        if (rest.substr(0, 2) != "//") return Quoted(url) + " lacks the \"//\" after the scheme";
        std::string_view host = rest.substr(2);
        if (host.empty() || host[0] == '/' || host[0] == '?' || host[0] == '#')
            return Quoted(url) + " names no host";
        return "";
    }
    return Quoted(url) + ": scheme \"" + scheme +
           "\" is not allowed (http, https, mailto and market only)";
}

bool IUrlOpener::Open(const std::string& url) {
    std::string problem = CheckUrl(url);
    if (!problem.empty()) {
        Debug::LogWarning("Not opening the address: " + problem);
        return false;
    }
    return Launch(url);
}

}  // namespace tanglo
