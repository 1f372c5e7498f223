// The ad service the game ships: every ad the player sees is opened by
// placement name (OltrixMgr, the screens), so this one shows, offers and
// loads nothing. Its event handlers still report to the game and to
// analytics, ready for an ad layer that raises them.
#pragma once

#include <string>

#include "game/ads/IVideoAds.h"
#include "platform/core/Component.h"

namespace tanglo {

class DummyVideoAds : public Component, public IVideoAds {
public:
    void InitAds() override {}
    void GameEnded(bool) override {}
    void LevelStarted() override {}
    void LoadInterstitial(const std::string&) override {}
    bool ShowInterstitial() override { return false; }
    bool ShouldOfferRewardedVideo(RewardType) override { return false; }
    bool ShouldOfferRewardedVideo(const std::string&) override { return false; }
    bool ShowRewarded(RewardType) override { return false; }
    void LoadRewardedVideo(const std::string&) override {}
    std::string GetNameOfType(RewardType) override { return ""; }
    RewardType GetTypeOfAdId(const std::string&) override { return RewardType::Skip; }
    void ChangeBannerStatus(bool) override {}

    // --- events of an ad layer, each with the placement's id ---
    void OnInterstitialReady(const std::string& adId);
    void OnInterstitialFail(const std::string& adId, const std::string& error);
    void OnInterstitialClicked(const std::string& adId);
    // Builds the level the interstitial was holding back.
    void OnInterstitialShown(const std::string& adId);
    void OnInterstitialDismiss(const std::string& adId);
    void OnInterstitialExpired(const std::string& adId);
    void OnRewardedReady(const std::string& adId);
    void OnRewardedShown(const std::string& adId);
    void OnRewardedFailToShow(const std::string& adId, const std::string& error);
    void OnRewardedComplete(const std::string& adId, const std::string& rewardLabel,
                            float rewardAmount);
    void OnRewardedClicked(const std::string& adId);
    void OnRewardedDismiss(const std::string& adId);
    void OnRewardedClosed(const std::string& adId);
    void OnRewardedExpired(const std::string& adId);
    void OnBannerReady(const std::string& adId, float height);
    void OnBannerFail(const std::string& adId, const std::string& error);
    void OnBannerClicked(const std::string& adId);

private:
    // Nothing sets it, so a reported completion pays nothing until an ad
    // layer remembers what it was showing the video for.
    RewardType _lastRewardType = RewardType::Unknown;
    bool _isInterstitialRequested = false;
};

}  // namespace tanglo
