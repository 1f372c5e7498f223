/*
 * Converts ad kinds to and from their lowercase names and tells which ones cover the screen.
 */
#include "platform/sdk/AdKind.h"

namespace tanglo {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Native:
            return "native";
    }
    return "unknown";
}

std::optional<AdKind> ParseAdKind(std::string_view name) {
    // Compares with AdKindName's own strings, case included, so "Banner" gives nullopt. A new kind
    // must join this list to be parsed.
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Native})
        if (name == AdKindName(k)) return k;
    return std::nullopt;
}

bool IsFullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded;
}

}  // namespace tanglo
