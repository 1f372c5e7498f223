// The interstitial pacing rules: whether an interstitial may show now, and
// which rule allowed it. A plain object its owner feeds with ended games and
// watched ads; it keeps only one mark in the preference store, so a player's
// very first launch is paced more gently than the ones after it.
#pragma once

#include <functional>
#include <string>

namespace tanglo {

class VideoAdRules {
public:
    static constexpr const char* FirstLaunchKey = "FirstLaunchInterstitial";
    static constexpr const char* Tag = "VideoRules";

    // Unscaled seconds since start-up.
    using TimeSource = std::function<float()>;

    // Reads and then writes the first-launch mark. Without a time source
    // the world's unscaled time is used.
    explicit VideoAdRules(TimeSource now = nullptr);

    // Deciding changes nothing; triggerType is "Nil" unless the answer is
    // true, then "first_interstitial", "game_count_trigger" or
    // "time_trigger".
    bool ShouldShowInterstitial(int userLevel, std::string& triggerType) const;
    bool ShouldShowGameOpenInterstitial() const;

    void OnInterstitialWatched();
    void OnRewardedWatched();
    void GameEnded();

    void SetRules(int interstitialInterval, int rewardedInterval, int interstitialGameCount,
                  int sessionFirstInterstitialDelay, int firstInterstitialDelay, int levelDelay);

    // The between-interstitials delay, the delay after a rewarded video, the
    // game count and the session delay: "30 30 1000 0" by default.
    std::string ToString() const;

private:
    float Now() const;

    float _sessionFirstInterstitialDelay = 0;
    float _firstInterstitialDelay = 30;
    float _delayBetweenInterstitials = 30;
    float _maxGamesBetweenInterstitials = 1000;
    float _delayAfterRewardedVideo = 30;
    int _levelDelay = 0;
    bool _isEverInterstitialDisplayed = false;
    int _gameCountFromInterstitial = 0;
    float _lastInterstitialTime = -1;
    float _lastRewardedTime = -1;
    // No setter: the game-open interstitial stays off.
    bool _isGameOpenInterstitialEnabled = false;
    bool _isFirstSessionGameOpenInterstitialEnabled = false;

    TimeSource _now;
};

}  // namespace tanglo
