// How the local publisher SDK behaves: which placement names exist and what
// they show, which are ready, whether simulated ads appear at all, how long
// their countdowns run and how unattended runs end them. Read from the
// "publisher" section of the build settings; the sim can swap it at run time.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/sdk/AdKind.h"
#include "platform/sdk/RewardedFinish.h"

namespace tanglo {

class AssetValue;

struct PublisherSettings {
    static constexpr float MaxSeconds = 600.f;
    static constexpr float MaxBannerHeight = 1000.f;

    // Off: nothing is ready and opening a placement shows nothing.
    bool adsEnabled = true;
    // Every known placement is ready, or only those in readyPlacements.
    bool allReady = true;
    std::set<std::string> readyPlacements;
    RewardedFinish rewardedFinish = RewardedFinish::Manual;
    // Countdowns in unscaled seconds: an interstitial's close button shows
    // when its countdown ends; a rewarded video counts as watched then.
    float interstitialSeconds = 3.f;
    float rewardedSeconds = 5.f;
    // Reference UI units (1080 x 1920 canvas).
    float bannerHeight = 150.f;
    // Placement name to what it shows. Unknown names are never ready.
    std::map<std::string, AdKind> placements;
    // What the device answers when asked for its advertising id: the id
    // (empty: none), or the error of a request that fails.
    std::string advertisingId;
    std::string advertisingIdError;

    std::optional<AdKind> KindOf(const std::string& placement) const;
    bool IsReady(const std::string& placement) const;

    // The section as written in the settings file:
    //   {"ads": true, "ready": "all" | ["banner", ...],
    //    "rewardedFinish": "manual" | "watched" | "closed",
    //    "interstitialSeconds": 3, "rewardedSeconds": 5, "bannerHeight": 150,
    //    "placements": {"banner": "banner", "game_win": "interstitial", ...},
    //    "advertisingId": "...", "advertisingIdError": "..."}
    // Every field may be left out. Fails with an AssetError on a bad value,
    // a misspelt field or a ready name that is not a placement.
    static PublisherSettings Parse(const AssetValue& section);
};

}  // namespace tanglo
