// The game's single door to the analytics service: level progress, ad,
// reward and skin events as colon-separated custom event ids and
// progression events, plus the conversion counters and the retention check
// kept in the preference store. Event calls are static so any screen can
// report without a reference; the component itself only works off the
// queue and runs the launch-time set-up.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "game/analytics/EventParams.h"
#include "platform/core/Pair.h"
#include "platform/core/Component.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class Analytics : public Component {
public:
    static constexpr float RewardedNotReadyEventCooldown = 2.f;
    static constexpr const char* Tag = "Analytics";

    using EventMap = std::optional<EventParams>;
    using QueuedEvent = Pair<std::string, EventMap>;
    // The device's local date and time, read as a plain clock reading.
    using LocalTime = std::chrono::local_time<std::chrono::seconds>;
    using LocalDateSource = std::function<LocalTime()>;

    // At game-scene load: starts the service, checks retention once, and
    // works off the queue after 1 s and then every 10 s.
    void Init();

    static void QueueLog(const std::string& name, EventMap map);
    // No map: the id is the name. With one: "level" is set first when
    // addLevel is true, and the id lists the values.
    static void LogEvent(const std::string& name, const EventMap& map, bool addLevel);
    static void LogEvent(const std::string& name, bool addLevel);
    // {key: value, "level": the level}.
    static void LogEvent(const std::string& name, const std::string& key, EventValue value);

    // `level` is the 0-based index; OnLevelPassed gets the index of the
    // level just won.
    static void OnLevelStarted(int level);
    static void OnLevelPassed(int level);
    static void OnLevelFailed(int level, bool isRetry);

    static void OnRewardedVideoShown(const std::string& type);
    static void OnRewardClicked(const std::string& type);
    static void OnRewardDismissed(const std::string& type);
    static void OnRewardCompleted(const std::string& type);
    // At most one per RewardedNotReadyEventCooldown seconds of real time;
    // the rest are dropped.
    static void OnRewardNotReady(const std::string& type);

    static void OnInterstitialShown();
    static void OnInterstitialClicked();
    static void OnInterstitialDismissed();
    static void OnInterstitialTrigger(const std::string& triggerType);

    static void OnBannerShown();
    static void OnBannerClicked();

    // src "Skin" or "Gift"; gift a skin name, "Gem500" or "Gem1000".
    static void OnWinRewardClaim(const std::string& src, const std::string& gift);
    // src "WinRewardSkin", "WinRewardGift" or "SkinPage".
    static void OnSkinUnlock(const std::string& src, const std::string& skinName);

    // Where retention reads "today"; empty puts the device clock back. The
    // sim sets it to play a launch on another day.
    static void SetLocalDateSource(LocalDateSource source);
    static LocalTime LocalNow();
    // Whole days from 2019-01-01 00:00 to the reading, truncated toward
    // zero.
    static int DaysSinceReference(LocalTime localNow);

    static size_t QueuedCount() { return Q().size(); }
    // What a fresh launch starts with in memory: an empty queue and the
    // not-ready cooldown at 0. For a restart inside one process.
    static void ResetLaunchState();

protected:
    void Awake() override;

private:
    void CheckQueue();
    void SendRetentionConversion();

    static std::string ToAnalyticsEventId(const std::string& name, const EventMap& map);
    static void OnVideoEvent(const std::string& name, const EventMap& map);
    static void OnVideoEvent(const std::string& name, const std::string& key, EventValue value);
    // Ids of milestones and counters end in the level at sending time.
    static int Level();
    // Reads the int counter under `key` (default 0) and stores it + 1.
    static int Increment(const char* key);

    static std::deque<QueuedEvent>& Q();
    struct RewardedNotReadyTag {};
    static inline const WorldValue<float, RewardedNotReadyTag> _lastRewardedNotReadySentTime{};
};

}  // namespace tanglo
