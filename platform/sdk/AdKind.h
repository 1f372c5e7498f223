// What an ad placement shows: a banner strip, a full-screen interstitial, a
// rewarded video, or a native card inside a rectangle of the game's UI.
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class AdKind { Banner, Interstitial, Rewarded, Native };

// "banner", "interstitial", "rewarded", "native".
const char* AdKindName(AdKind kind);
std::optional<AdKind> ParseAdKind(std::string_view name);
bool IsFullScreen(AdKind kind);

}  // namespace tanglo
