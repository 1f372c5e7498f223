/*
 * Passes ad events on to two listeners: the game, through the hooks registered for this
 * component's world, and the static analytics calls. The hooks are looked up again at each event
 * that needs them and may be null, so game calls are guarded while analytics calls run either way.
 * Some events go to one listener, a few to both, and others end here.
 */
#include "game/ads/DummyVideoAds.h"

#include "game/ads/AdHooks.h"
#include "game/analytics/Analytics.h"

namespace tanglo {

void DummyVideoAds::OnInterstitialReady(const std::string&) {
    _isInterstitialRequested = false;
}

void DummyVideoAds::OnInterstitialFail(const std::string&, const std::string&) {
    _isInterstitialRequested = false;
}

void DummyVideoAds::OnInterstitialClicked(const std::string&) {
    Analytics::OnInterstitialClicked();
}

void DummyVideoAds::OnInterstitialShown(const std::string&) {
    // The game hears of it at the shown event, not at dismissal, so its follow-up work starts
    // while the ad may still be on screen.
    if (auto* game = FindGameHooks(world())) game->OnInterstitialFinished();
    Analytics::OnInterstitialShown();
}

void DummyVideoAds::OnInterstitialDismiss(const std::string&) {
    Analytics::OnInterstitialDismissed();
}

void DummyVideoAds::OnInterstitialExpired(const std::string&) {}

void DummyVideoAds::OnRewardedReady(const std::string& adId) {
    if (auto* game = FindGameHooks(world())) game->OnRewardedReady(adId);
}

void DummyVideoAds::OnRewardedShown(const std::string& adId) {
    Analytics::OnRewardedVideoShown(adId);
}

void DummyVideoAds::OnRewardedFailToShow(const std::string&, const std::string&) {}

void DummyVideoAds::OnRewardedComplete(const std::string&, const std::string&, float) {
    // Only the shown event knows the placement's name; the rest report an
    // empty one.
    Analytics::OnRewardCompleted("");
    if (auto* game = FindGameHooks(world())) game->OnRewardedFinished(_lastRewardType);
}

void DummyVideoAds::OnRewardedClicked(const std::string&) {
    Analytics::OnRewardClicked("");
}

void DummyVideoAds::OnRewardedDismiss(const std::string&) {
    Analytics::OnRewardDismissed("");
}

void DummyVideoAds::OnRewardedClosed(const std::string&) {}

void DummyVideoAds::OnRewardedExpired(const std::string&) {
    // The placement id is ignored: whichever rewarded video expires, the game is told that the
    // Skip offer did.
    if (auto* game = FindGameHooks(world())) game->OnRewardedExpired(RewardType::Skip);
}

void DummyVideoAds::OnBannerReady(const std::string&, float height) {
    if (auto* game = FindGameHooks(world())) game->OnBannerShown(height);
}

void DummyVideoAds::OnBannerFail(const std::string&, const std::string&) {}

void DummyVideoAds::OnBannerClicked(const std::string&) {
    Analytics::OnBannerClicked();
}

}  // namespace tanglo
