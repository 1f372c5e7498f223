/*
 * Turns gameplay and ad callbacks into service events whose ids are the event name followed by its
 * parameter values, joined by colons. The callbacks go through LogEvent, which can append the
 * current level, or OnVideoEvent, which adds none, while level starts, passes and fails go out as
 * progression events. Some callbacks also raise a counter in PlayerPrefs and send an extra
 * conversion event when it reaches a chosen count. Events held by QueueLog wait, in order, until
 * Awake or the repeating check started by Init drains them.
 */
#include "game/analytics/Analytics.h"

#include <ctime>

#include "platform/routine/CorvelScheduler.h"
#include "game/rope/BoardHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sdks.h"

namespace tanglo {

namespace {

// Event names.
constexpr const char* BannerClicked = "banner_click";
constexpr const char* BannerShown = "banner_impression";
constexpr const char* RewardedShown = "reward_type_impression";
constexpr const char* RewardedClick = "reward_type_click";
constexpr const char* RewardedComplete = "reward_type_complete";
constexpr const char* RewardedDismiss = "reward_type_dismiss";
constexpr const char* RewardedNotReady = "rewarded_not_ready";
constexpr const char* InterstitialShown = "interstitial_impression";
constexpr const char* InterstitialClick = "interstitial_click";
constexpr const char* InterstitialDismiss = "interstitial_dismiss";
constexpr const char* InterstitialTrigger = "interstitial_trigger_type";
constexpr const char* FirstLevelPassed = "FirstLevelPassed";
constexpr const char* ThirdLevelPassed = "ThirdLevelPassed";
constexpr const char* FifthLevelPassed = "Level5Passed";
constexpr const char* SeventhLevelPassed = "Level7Passed";
constexpr const char* TenthLevelPassed = "Level10Passed";
constexpr const char* TwentiethLevelPassed = "Level20Passed";
constexpr const char* FiftiethLevelPassed = "Level50Passed";
// This and the next three are prefixes: the count or day number is appended before sending, as in
// LevelStartCount10.
constexpr const char* LevelStartConversion = "LevelStartCount";
constexpr const char* RetentionConversion = "RetentionD";
constexpr const char* RewardedConversion = "RewardedCount";
constexpr const char* InterstitialConversion = "InterstitialCount";
constexpr const char* WinRewardClaim = "WinRewardClaim";
constexpr const char* SkinUnlock = "SkinUnlock";

// Preference keys (the counters share their event names' stems).
constexpr const char* LevelStartCountKey = "LevelStartCount";
constexpr const char* RewardedCountKey = "RewardedCount";
constexpr const char* InterstitialCountKey = "InterstitialCount";
// Holds the day number of the first launch, not a count. Renaming a key abandons the value players
// already have stored under it.
constexpr const char* RetentionDayKey = "RetentionD";
constexpr const char* RetentionDiffKey = "RetentionDDiff";

constexpr float QueueFirstCheck = 1.f;
constexpr float QueueCheckInterval = 10.f;

struct DateSourceSlot {
    Analytics::LocalDateSource source;
};

// Each game's device clock; one set before the world was built carries in.
Analytics::LocalDateSource& DateSource() {
    return WorldLocalCarried<DateSourceSlot>().source;
}

struct QueueSlot {
    std::deque<Analytics::QueuedEvent> queue;
};

// The device's wall clock as it reads, with no zone attached.
Analytics::LocalTime DeviceLocalNow() {
    using namespace std::chrono;
    std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and both need
    // shifting.
    local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

bool OneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Gives log text only, such as "[type, pause], [level, 4]"; the ids are built by
// ToAnalyticsEventId.
std::string Joined(const EventParams& map) {
    std::string out;
    for (const auto& [key, value] : map.entries()) {
        if (!out.empty()) out += ", ";
        out += "[" + key + ", " + EventParams::Text(value) + "]";
    }
    return out;
}

}  // namespace

std::deque<Analytics::QueuedEvent>& Analytics::Q() {
    return WorldLocal<QueueSlot>().queue;
}

void Analytics::Awake() {
    CheckQueue();
}

void Analytics::Init() {
    // The service is initialised before the retention check because that check may send an event
    // at once.
    Sdks::Analytics().Initialize();
    SendRetentionConversion();
    CorvelScheduler::RunRepeated(
        *this, QueueFirstCheck, QueueCheckInterval, [this] { CheckQueue(); }, -1);
}

void Analytics::CheckQueue() {
    Log::D(Tag, "Starting to process queue");
    auto& q = Q();
    while (!q.empty()) {
        QueuedEvent next = std::move(q.front());
        // The entry leaves the queue before it is sent, so an exception while sending loses that
        // event rather than sending it again on the next check.
        q.pop_front();
        // No level is added here: a queued event goes out with just the parameters it was queued
        // with.
        LogEvent(next.first, next.second, false);
    }
}

void Analytics::QueueLog(const std::string& name, EventMap map) {
    Q().emplace_back(name, std::move(map));
}

int Analytics::Level() {
    World* world = World::Current();
    BoardHooks* hooks = world ? FindBoardHooks(*world) : nullptr;
    // A missing world, missing hooks, an unset callback and an empty result all give 0, which is
    // also the index of the first level.
    return hooks && hooks->CurrentLevelIndex ? hooks->CurrentLevelIndex().value_or(0) : 0;
}

int Analytics::Increment(const char* key) {
    int count = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, count);
    return count;
}

void Analytics::LogEvent(const std::string& name, const EventMap& map, bool addLevel) {
    // Without a map addLevel has no effect; the bool overload is the one that adds a level to a
    // bare name. A map that is present but empty goes on and can still take the level.
    if (!map) {
        Log::D(Tag, "Sending " + name);
        Sdks::Analytics().CustomEvent(name);
        return;
    }
    // The caller's map is const, so the level is set on a copy.
    EventParams params = *map;
    if (addLevel) params.Set("level", Level());
    Log::D(Tag, "Sending " + name + ", " + Joined(params));
    Sdks::Analytics().CustomEvent(ToAnalyticsEventId(name, params));
}

void Analytics::LogEvent(const std::string& name, bool addLevel) {
    if (addLevel) {
        // The called overload sets "level" again, but Set replaces an existing key, so the id
        // carries the level once, as in FirstLevelPassed:0.
        LogEvent(name, "level", Level());
        return;
    }
    Log::D(Tag, "Sending: " + name);
    Sdks::Analytics().CustomEvent(name);
}

void Analytics::LogEvent(const std::string& name, const std::string& key, EventValue value) {
    EventParams params;
    params.Set(key, std::move(value));
    params.Set("level", Level());
    // The level is already in place after the caller's value, so none is asked for: "type" =
    // "pause" at level 4 gives interstitial_trigger_type:pause:4.
    LogEvent(name, params, false);
}

std::string Analytics::ToAnalyticsEventId(const std::string& name, const EventMap& map) {
    std::string id = name;
    if (!map) return id;
    // Keys stay out of the id; an empty value still adds its colon.
    for (const auto& [key, value] : map->entries()) id += ":" + EventParams::Text(value);
    return id;
}

void Analytics::OnVideoEvent(const std::string& name, const EventMap& map) {
    Sdks::Analytics().CustomEvent(ToAnalyticsEventId(name, map ? *map : EventParams()));
}

void Analytics::OnVideoEvent(const std::string& name, const std::string& key, EventValue value) {
    EventParams params;
    params.Set(key, std::move(value));
    OnVideoEvent(name, params);
}

void Analytics::OnLevelStarted(int level) {
    Log::D(Tag, "Sending: OnLevelStarted: " + std::to_string(level));
    Sdks::Analytics().ProgressionEvent(ProgressionStatus::Start, std::to_string(level));
    // Counts calls, not distinct levels, so starting the same level twice adds two.
    int count = Increment(LevelStartCountKey);
    // The match is exact, so each listed count fires as the counter lands on it. The fifth start,
    // with Level() at 3, sends LevelStartCount5:3.
    if (OneOf(count, {5, 10, 25, 50})) LogEvent(LevelStartConversion + std::to_string(count), true);
}

void Analytics::OnLevelPassed(int level) {
    Log::D(Tag, "Sending: OnLevelPassed: " + std::to_string(level));
    Sdks::Analytics().ProgressionEvent(ProgressionStatus::Complete, std::to_string(level));
    const char* milestone = nullptr;
    // Cases are 0-based indices while the event names count from one, so index 9 sends
    // Level10Passed. Other levels send just the progression event.
    switch (level) {
        case 0:
            milestone = FirstLevelPassed;
            break;
        case 2:
            milestone = ThirdLevelPassed;
            break;
        case 4:
            milestone = FifthLevelPassed;
            break;
        case 6:
            milestone = SeventhLevelPassed;
            break;
        case 9:
            milestone = TenthLevelPassed;
            break;
        case 19:
            milestone = TwentiethLevelPassed;
            break;
        case 49:
            milestone = FiftiethLevelPassed;
            break;
        default:
            break;
    }
    // The level in the id comes from Level(), not from the argument.
    if (milestone) LogEvent(milestone, true);
}

void Analytics::OnLevelFailed(int level, bool /*isRetry*/) {
    Log::D(Tag, "Sending: OnLevelFailed: " + std::to_string(level));
    Sdks::Analytics().ProgressionEvent(ProgressionStatus::Fail, std::to_string(level));
}

void Analytics::OnRewardedVideoShown(const std::string& type) {
    OnVideoEvent(RewardedShown, "reward_name", type);
    int count = Increment(RewardedCountKey);
    if (OneOf(count, {1, 2, 3, 5})) LogEvent(RewardedConversion + std::to_string(count), true);
}

void Analytics::OnRewardClicked(const std::string& type) {
    OnVideoEvent(RewardedClick, "reward_name", type);
}

void Analytics::OnRewardDismissed(const std::string& type) {
    OnVideoEvent(RewardedDismiss, "reward_name", type);
}

void Analytics::OnRewardCompleted(const std::string& type) {
    OnVideoEvent(RewardedComplete, "reward_name", type);
}

void Analytics::OnRewardNotReady(const std::string& type) {
    float now = Time::realtimeSinceStartup();
    // The comparison is strict: after a send at 10 s, a call at 11.9 s is dropped and one at 12 s
    // goes out. With the stored time at 0, calls in the first two seconds are dropped too.
    if (now < _lastRewardedNotReadySentTime + RewardedNotReadyEventCooldown) return;
    // Moved on a send only, so dropped calls don't lengthen the wait.
    _lastRewardedNotReadySentTime = now;
    LogEvent(RewardedNotReady, "trigger", type);
}

void Analytics::OnInterstitialShown() {
    OnVideoEvent(InterstitialShown, std::nullopt);
    int count = Increment(InterstitialCountKey);
    if (OneOf(count, {5, 10, 25})) LogEvent(InterstitialConversion + std::to_string(count), true);
}

void Analytics::OnInterstitialClicked() {
    OnVideoEvent(InterstitialClick, std::nullopt);
}

void Analytics::OnInterstitialDismissed() {
    OnVideoEvent(InterstitialDismiss, std::nullopt);
}

void Analytics::OnInterstitialTrigger(const std::string& triggerType) {
    LogEvent(InterstitialTrigger, "type", triggerType);
}

void Analytics::OnBannerShown() {
    OnVideoEvent(BannerShown, std::nullopt);
}

void Analytics::OnBannerClicked() {
    OnVideoEvent(BannerClicked, std::nullopt);
}

void Analytics::OnWinRewardClaim(const std::string& src, const std::string& gift) {
    // Source and gift form a single id segment, as in WinRewardClaim:Gift_Gem500:7 at level 7.
    std::string reward = src + "_" + gift;
    Debug::Log("Sending Analytics: WinRewardClaim: " + reward);
    LogEvent(WinRewardClaim, "reward", reward);
}

void Analytics::OnSkinUnlock(const std::string& src, const std::string& skinName) {
    Debug::Log("Sending Analytics: SkinUnlock: " + skinName);
    EventParams params;
    // The order of these calls fixes the order in the id: skin, then trigger, then level.
    params.Set("skin_name", skinName);
    params.Set("trigger", src);
    LogEvent(SkinUnlock, params, true);
}

void Analytics::SendRetentionConversion() {
    int days = DaysSinceReference(LocalNow());
    int firstDay = PlayerPrefs::GetInt(RetentionDayKey, -1);
    // -1 stands for no stored day. The first launch just records its day and sends nothing.
    if (firstDay == -1) {
        PlayerPrefs::SetInt(RetentionDayKey, days);
        return;
    }
    int diff = days - firstDay;
    // Stops a second launch on the same day from repeating the event. First day 2000 and today
    // 2001 give 1, sent once as RetentionD1 plus the level.
    if (diff == PlayerPrefs::GetInt(RetentionDiffKey, -1)) return;
    // Stored for every new difference, including those that send nothing, such as 0 or 4.
    PlayerPrefs::SetInt(RetentionDiffKey, diff);
    if (OneOf(diff, {1, 2, 3})) LogEvent(RetentionConversion + std::to_string(diff), true);
}

void Analytics::SetLocalDateSource(LocalDateSource source) {
    DateSource() = std::move(source);
}

Analytics::LocalTime Analytics::LocalNow() {
    auto& source = DateSource();
    // The test is needed because calling an empty std::function throws.
    return source ? source() : DeviceLocalNow();
}

int Analytics::DaysSinceReference(LocalTime localNow) {
    using namespace std::chrono;
    const local_days reference{year{2019} / January / 1};
    // The cast drops the part of a day: 2019-01-02 23:59:59 gives 1.
    return static_cast<int>(duration_cast<days>(localNow - reference).count());
}

// The stored counters, the retention days and the date source are left as they are.
void Analytics::ResetLaunchState() {
    Q().clear();
    _lastRewardedNotReadySentTime = 0;
}

}  // namespace tanglo
