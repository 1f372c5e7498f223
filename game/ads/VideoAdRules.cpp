/*
 * Decides whether an interstitial may show by running a chain of checks on one clock, where the
 * first check that settles the matter returns. The owner reports watched ads and ended games,
 * which move the timestamps and the game count that later checks read. Deciding leaves those
 * untouched, so an allowed ad counts only once it is reported as watched.
 */
#include "game/ads/VideoAdRules.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Time.h"

namespace tanglo {

namespace {

// The shortest text that reads back as the same float: 30, 29.5, 0.1.
std::string FloatText(float value) {
    return NumberText::Shortest(value);
}

}  // namespace

VideoAdRules::VideoAdRules(TimeSource now) : _now(std::move(now)) {
    // The mark must be read before it is written; the other way round, every launch would look
    // like a later one.
    _isEverInterstitialDisplayed = PlayerPrefs::HasKey(FirstLaunchKey);
    PlayerPrefs::SetInt(FirstLaunchKey, 1);
}

float VideoAdRules::Now() const {
    // An empty std::function throws when called, hence the test.
    return _now ? _now() : Time::unscaledTime();
}

bool VideoAdRules::ShouldShowInterstitial(int userLevel, std::string& triggerType) const {
    triggerType = "Nil";
    float t = Now();

    // Applies on a first launch too: an interstitial right after a rewarded
    // video feels like a punishment for watching it.
    float sinceRewarded = t - _lastRewardedTime;
    // The timestamp starts at -1, so with the default 30 s this also refuses before any rewarded
    // video, until t reaches 29.
    if (sinceRewarded < _delayAfterRewardedVideo) {
        Log::D(Tag, "Interstitial rejected, because rewarded delay. Rewarded Time passed: " +
                        FloatText(sinceRewarded));
        return false;
    }

    // On a first launch, until an interstitial is watched, only this delay counts; level and game
    // count are not consulted. With the defaults, t = 29.5 passes the rewarded check but is
    // refused here, and t = 30 is allowed.
    if (!_isEverInterstitialDisplayed) {
        if (t < _firstInterstitialDelay) {
            Log::D(Tag, "Interstitial rejected. Time: " + FloatText(t) +
                            "s before first interstitial).");
            return false;
        }
        Log::D(Tag, "Interstitial allowed. Time: " + FloatText(t) + "s");
        triggerType = "first_interstitial";
        return true;
    }

    if (userLevel < _levelDelay) {
        Log::D(Tag, "Interstitial not allowed. Need to pass level " + std::to_string(_levelDelay) +
                        " to show ads.");
        return false;
    }
    if (t < _sessionFirstInterstitialDelay) {
        Log::D(Tag, "Interstitial not allowed. Session's first interstitial delay is not passed. " +
                        FloatText(_sessionFirstInterstitialDelay));
        return false;
    }
    // Reaching the limit is enough: at 1000, the 1000th ended game allows the ad, and the gap
    // since the last interstitial is then not checked.
    if (_maxGamesBetweenInterstitials <= static_cast<float>(_gameCountFromInterstitial)) {
        Log::D(Tag, "Interstitial allowed: Played " + std::to_string(_gameCountFromInterstitial) +
                        " games, more than " + FloatText(_maxGamesBetweenInterstitials));
        triggerType = "game_count_trigger";
        return true;
    }

    float sinceInterstitial = t - _lastInterstitialTime;
    Log::D(Tag, "Till Last interstitial time: " + FloatText(sinceInterstitial));
    // With a 30 s gap and an ad watched at t = 100, 129 is refused and 130 allowed.
    if (sinceInterstitial < _delayBetweenInterstitials) {
        Log::D(Tag, "Interstitial rejected.");
        return false;
    }
    Log::D(Tag, "Interstitial allowed: Time: " + FloatText(_lastInterstitialTime));
    triggerType = "time_trigger";
    return true;
}

bool VideoAdRules::ShouldShowGameOpenInterstitial() const {
    return _isGameOpenInterstitialEnabled &&
           (_isEverInterstitialDisplayed || _isFirstSessionGameOpenInterstitialEnabled);
}

void VideoAdRules::OnInterstitialWatched() {
    // Moves a first launch on to the regular rules within the same session.
    _isEverInterstitialDisplayed = true;
    _gameCountFromInterstitial = 0;
    _lastInterstitialTime = Now();
}

void VideoAdRules::OnRewardedWatched() {
    _lastRewardedTime = Now();
}

void VideoAdRules::GameEnded() {
    ++_gameCountFromInterstitial;
}

// Intervals are in seconds. Timestamps and the game count are kept, so new limits apply to time
// already passed.
void VideoAdRules::SetRules(int interstitialInterval, int rewardedInterval,
                            int interstitialGameCount, int sessionFirstInterstitialDelay,
                            int firstInterstitialDelay, int levelDelay) {
    _delayBetweenInterstitials = static_cast<float>(interstitialInterval);
    _delayAfterRewardedVideo = static_cast<float>(rewardedInterval);
    _maxGamesBetweenInterstitials = static_cast<float>(interstitialGameCount);
    _sessionFirstInterstitialDelay = static_cast<float>(sessionFirstInterstitialDelay);
    _firstInterstitialDelay = static_cast<float>(firstInterstitialDelay);
    _levelDelay = levelDelay;
}

std::string VideoAdRules::ToString() const {
    return FloatText(_delayBetweenInterstitials) + " " + FloatText(_delayAfterRewardedVideo) + " " +
           FloatText(_maxGamesBetweenInterstitials) + " " +
           FloatText(_sessionFirstInterstitialDelay);
}

}  // namespace tanglo
