// The game's ad service as GameManager asks it: whether to show an
// interstitial before a level, whether a rewarded video can be offered, and
// the lifecycle hints an ad layer may want.
#pragma once

#include <string>

#include "game/ads/RewardType.h"

namespace tanglo {

class IVideoAds {
public:
    virtual ~IVideoAds() = default;

    virtual void InitAds() = 0;
    virtual void GameEnded(bool won) = 0;
    virtual void LevelStarted() = 0;
    virtual void LoadInterstitial(const std::string& adId) = 0;
    // True when an interstitial is being shown; its shown event then builds
    // the level.
    virtual bool ShowInterstitial() = 0;
    virtual bool ShouldOfferRewardedVideo(RewardType type) = 0;
    virtual bool ShouldOfferRewardedVideo(const std::string& adId) = 0;
    // True when a video is being shown.
    virtual bool ShowRewarded(RewardType type) = 0;
    virtual void LoadRewardedVideo(const std::string& adId) = 0;
    virtual std::string GetNameOfType(RewardType type) = 0;
    virtual RewardType GetTypeOfAdId(const std::string& adId) = 0;
    virtual void ChangeBannerStatus(bool load) = 0;
};

}  // namespace tanglo
