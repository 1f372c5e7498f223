// What an ad service reports to the game, and the little it asks of it.
// GameManager answers.
#pragma once

#include <string>

#include "game/ads/RewardType.h"

namespace tanglo {

class ICorvelGameHooks {
public:
    virtual ~ICorvelGameHooks() = default;
    virtual int GetCurrentLevel() = 0;
    virtual void OnAdsLoadingFinished() = 0;
    virtual void OnInterstitialFinished() = 0;
    virtual void OnRewardedFinished(RewardType type) = 0;
    virtual void OnBannerShown(float height) = 0;
    virtual void OnBannerHid() = 0;
    virtual bool IsDebug() const = 0;
    virtual void OnRewardedReady(const std::string& adId) = 0;
    virtual void OnRewardedExpired(RewardType type) = 0;
};

}  // namespace tanglo
