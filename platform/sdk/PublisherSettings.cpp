/*
 * Reads the publisher section into a settings value and answers lookups on it. Parse reads the
 * placements before the ready list because each ready name is checked against them.
 */
#include "platform/sdk/PublisherSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets/AssetValue.h"

namespace tanglo {

// Ignores adsEnabled, so a known placement has a kind even with ads off.
std::optional<AdKind> PublisherSettings::KindOf(const std::string& placement) const {
    auto it = placements.find(placement);
    if (it == placements.end()) return std::nullopt;
    return it->second;
}

// Being a known placement comes first: with allReady true, a name missing from placements is still
// not ready.
bool PublisherSettings::IsReady(const std::string& placement) const {
    if (!adsEnabled || !placements.count(placement)) return false;
    return allReady || readyPlacements.count(placement) > 0;
}

PublisherSettings PublisherSettings::Parse(const AssetValue& section) {
    PublisherSettings s;
    // A missing or null section gives the defaults: ads on and all ready, but with no placements,
    // so IsReady is false for any name.
    if (!section.present() || section.json().is_null()) return s;
    section.OnlyKeys({"ads", "ready", "rewardedFinish", "interstitialSeconds", "rewardedSeconds",
                      "bannerHeight", "placements", "advertisingId", "advertisingIdError",
                      "comment"});

    s.adsEnabled = section["ads"].BoolOr(true);
    s.rewardedFinish = section["rewardedFinish"].EnumOr(RewardedFinish::Manual, ParseRewardedFinish,
                                                        "rewardedFinish value");
    s.interstitialSeconds = section["interstitialSeconds"].FloatOr(3.f, {0, MaxSeconds});
    s.rewardedSeconds = section["rewardedSeconds"].FloatOr(5.f, {0, MaxSeconds});
    s.bannerHeight = section["bannerHeight"].FloatOr(150.f, {1, MaxBannerHeight});

    s.advertisingId = section["advertisingId"].StringOr("");
    s.advertisingIdError = section["advertisingIdError"].StringOr("");

    AssetValue placements = section["placements"];
    if (placements.present() && !placements.json().is_null()) {
        if (!placements.json().is_object()) placements.Fail("must be an object of name: kind");
        for (auto& [name, kind] : placements.json().items()) {
            if (name.empty()) placements[name].Fail("a placement name must not be empty");
            s.placements[name] = placements[name].Enum(ParseAdKind, "ad kind");
        }
    }

    AssetValue ready = section["ready"];
    if (ready.present() && !ready.json().is_null()) {
        if (ready.json().is_string()) {
            // "all" leaves allReady at its default of true. A single name must still be in a list:
            // "ready": "banner" fails, ["banner"] does not.
            if (ready.String() != "all")
                ready.Fail("must be \"all\" or a list of placement names, not " +
                           AssetValue::Describe(ready.json()));
        } else {
            // An empty list therefore makes nothing ready, while leaving the field out makes every
            // placement ready.
            s.allReady = false;
            for (const AssetValue& item : ready.Items()) {
                std::string name = item.String();
                if (!s.placements.count(name))
                    item.Fail("\"" + name + "\" is not one of the placements");
                s.readyPlacements.insert(name);
            }
        }
    }
    return s;
}

}  // namespace tanglo
