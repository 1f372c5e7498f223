/*
 * Opening an ad checks the settings, finds the presenter of the target world, then either hands it
 * the placement or records why not. Outcomes go through Record into the event list; statistics go
 * through Statistic, which also appends to the log file when there is one. A completion gets false
 * at once on a refusal, true at once for a banner, and the presenter's answer when a full-screen
 * ad ends. That last callback shares the event list, so the list must stay a shared pointer.
 */
#include "platform/sdk/LocalPublisherSdk.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

// Fills only the settings and page addresses. The log directory, world, event list and opener keep
// their defaults, so a caller who wants a log file sets logDirectory afterwards.
LocalPublisherSdk::Options LocalPublisherSdk::Options::From(const BuildSettings& build) {
    Options o;
    o.settings = build.publisher;
    o.privacyPolicyUrl = build.privacyPolicyUrl;
    o.userAgreementUrl = build.userAgreementUrl;
    return o;
}

// The default opener is built from _events, so _events must stay declared before _urlOpener in the
// class: members are initialised in declaration order, not in the order of this list.
LocalPublisherSdk::LocalPublisherSdk(Options options)
    : _settings(std::move(options.settings)),
      _privacyPolicyUrl(std::move(options.privacyPolicyUrl)),
      _userAgreementUrl(std::move(options.userAgreementUrl)),
      _world(options.world),
      _events(options.events ? std::move(options.events) : std::make_shared<SdkEvents>()),
      _urlOpener(options.urlOpener ? std::move(options.urlOpener)
                                   : std::make_shared<RecordingUrlOpener>(_events)) {
    if (options.logDirectory)
        _log = std::make_unique<JsonLinesLog>(*options.logDirectory / EventLogName);
}

LocalPublisherSdk::~LocalPublisherSdk() = default;

// Looked up on every call, so without a fixed world the SDK follows whichever is current. May be
// null.
World* LocalPublisherSdk::TargetWorld() const {
    return _world ? _world : World::Current();
}

AdPresenter* LocalPublisherSdk::presenter() const {
    World* w = TargetWorld();
    return w ? &w->Service<AdPresenter>() : nullptr;
}

// Takes the event by value so that the tag can be added before it is moved into the list.
void LocalPublisherSdk::Record(nlohmann::json event) {
    event["sdk"] = "publisher";
    _events->Record(std::move(event));
}

void LocalPublisherSdk::Statistic(nlohmann::json event) {
    event["sdk"] = "publisher";
    // The log has to read the event before the next line moves it away.
    if (_log) _log->Append(event);
    _events->Record(std::move(event));
}

bool LocalPublisherSdk::IsPlacementReady(const std::string& placement) {
    bool ready = _settings.IsReady(placement);
    Record({{"type", "isReady"}, {"placement", placement}, {"ready", ready}});
    return ready;
}

void LocalPublisherSdk::OpenPlacement(const std::string& placement, Completion onComplete) {
    nlohmann::json event = {{"type", "open"}, {"placement", placement}};
    auto kind = _settings.KindOf(placement);
    std::string refusal;
    // The first match gives the reason, so order matters: with ads off, an unknown name is refused
    // as "ads are off" and causes no warning. The null test on kind must also come before *kind is
    // read.
    if (!_settings.adsEnabled)
        refusal = "ads are off";
    else if (!kind)
        refusal = "unknown placement";
    else if (*kind == AdKind::Native)
        refusal = "a native placement opens inside a rectangle";
    else if (!_settings.IsReady(placement))
        refusal = "not ready";
    // A presenter is looked up only when nothing has refused yet, so a non-null one also means
    // that kind holds a value.
    AdPresenter* shower = refusal.empty() ? presenter() : nullptr;
    if (refusal.empty() && !shower)
        refusal = "no world to show it in";
    else if (shower && IsFullScreen(*kind) && shower->fullScreen())
        refusal = "another full-screen ad is up";
    // Added after the checks so that a refused open still names its kind when the placement is
    // known.
    if (kind) event["kind"] = AdKindName(*kind);

    // Both tests are needed: when another full-screen ad is up there is a presenter and a refusal
    // as well.
    if (!shower || !refusal.empty()) {
        // These two reasons follow from the settings and are expected in normal play, so they are
        // recorded without a warning.
        if (refusal != "not ready" && refusal != "ads are off")
            Debug::LogWarning("Publisher SDK: not opening \"" + placement + "\": " + refusal);
        event["shown"] = false;
        event["reason"] = refusal;
        Record(std::move(event));
        if (onComplete) onComplete(false);
        return;
    }

    event["shown"] = true;
    // Recorded before the presenter is called, so "open" comes before "adClosed" even if the ad
    // ends at once.
    Record(std::move(event));
    // A banner has no end to wait for: true means it was handed to the presenter, not that it was
    // watched or closed.
    if (*kind == AdKind::Banner) {
        shower->ShowBanner(placement, _settings.bannerHeight);
        if (onComplete) onComplete(true);
        return;
    }
    // A rewarded ad counts down 5 seconds by default, an interstitial 3.
    double seconds =
        *kind == AdKind::Rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
    // Holds the event list, not this object: the ad may outlive the SDK.
    auto events = _events;
    shower->ShowFullScreen(placement, *kind, seconds, _settings.rewardedFinish,
                           [events, placement, onComplete = std::move(onComplete)](bool finished) {
                               // The closing is recorded before the caller hears of it, so if the
                               // completion opens another ad, that "open" follows this event.
                               // Record is not used here, so the "sdk" tag is written out by hand.
                               events->Record({{"sdk", "publisher"},
                                               {"type", "adClosed"},
                                               {"placement", placement},
                                               {"finished", finished}});
                               if (onComplete) onComplete(finished);
                           });
}

// There is no completion here; the caller learns of a refusal only from the event or the warning.
void LocalPublisherSdk::OpenNativePlacement(RectTransform& rect, const std::string& placement) {
    nlohmann::json event = {
        {"type", "openNative"}, {"placement", placement}, {"rect", rect.node().Path()}};
    auto kind = _settings.KindOf(placement);
    std::string refusal;
    if (!_settings.adsEnabled)
        refusal = "ads are off";
    else if (kind != AdKind::Native)
        refusal = kind ? std::string("it shows a ") + AdKindName(*kind) + " ad, not a native one"
                       : "unknown placement";
    else if (!_settings.IsReady(placement))
        refusal = "not ready";
    AdPresenter* shower = refusal.empty() ? presenter() : nullptr;
    if (refusal.empty() && !shower) refusal = "no world to show it in";
    // Testing the presenter alone is enough: no refusal is added after the lookup succeeds, unlike
    // in OpenPlacement.
    if (!shower) {
        if (refusal != "not ready" && refusal != "ads are off")
            Debug::LogWarning("Publisher SDK: not opening native \"" + placement +
                              "\": " + refusal);
        event["shown"] = false;
        event["reason"] = refusal;
        Record(std::move(event));
        return;
    }
    event["shown"] = true;
    Record(std::move(event));
    shower->ShowNative(placement, rect);
}

void LocalPublisherSdk::ClosePlacement(const std::string& placement) {
    // Stays false without a world or a presenter; the close is recorded either way, with no
    // warning.
    bool closed = false;
    // Only a world that already shows something can have it to close.
    if (World* w = TargetWorld())
        if (auto* p = w->FindService<AdPresenter>()) closed = p->Hide(placement);
    Record({{"type", "close"}, {"placement", placement}, {"closed", closed}});
}

void LocalPublisherSdk::CustomEvent(const std::string& name, const std::string& value) {
    if (name.empty()) {
        Debug::LogWarning("Publisher SDK: a custom event needs a name (value \"" + value + "\")");
        // A nameless event goes through Record, not Statistic, so it shows in the event list but
        // is kept out of the log file.
        Record({{"type", "custom"}, {"name", name}, {"value", value}, {"error", "no name"}});
        return;
    }
    Statistic({{"type", "custom"}, {"name", name}, {"value", value}});
}

void LocalPublisherSdk::CustomEvent(const std::string& name, const Attributes& attributes) {
    // Starting from an object makes an empty attribute list come out as {} and not as null.
    nlohmann::json attrs = nlohmann::json::object();
    for (auto& [k, v] : attributes) attrs[k] = v;
    if (name.empty()) {
        Debug::LogWarning("Publisher SDK: a custom event needs a name");
        Record({{"type", "custom"}, {"name", name}, {"attributes", attrs}, {"error", "no name"}});
        return;
    }
    Statistic({{"type", "custom"}, {"name", name}, {"attributes", attrs}});
}

void LocalPublisherSdk::LevelStart(const std::string& level) {
    Statistic({{"type", "levelStart"}, {"level", level}});
}

void LocalPublisherSdk::LevelFinish(const std::string& level, const std::string& extra) {
    Statistic({{"type", "levelFinish"}, {"level", level}, {"extra", extra}});
}

bool LocalPublisherSdk::SupportsExitDialog() {
    Record({{"type", "exitDialogSupported"}, {"supported", false}});
    return false;
}

void LocalPublisherSdk::OpenExitDialog() {
    Record({{"type", "exitDialog"}, {"shown", false}});
}

bool LocalPublisherSdk::IsCrossPromotionAvailable() {
    Record({{"type", "crossPromotionAvailable"}, {"available", false}});
    return false;
}

void LocalPublisherSdk::ShowCrossPromotion(bool visible) {
    // "visible" is what the caller asked for, "shown" what happened.
    Record({{"type", "crossPromotion"}, {"visible", visible}, {"shown", false}});
}

// Both pages come through here: type names the event, what is used only in the warning. Without an
// address the opener is not called, but the event is still recorded with opened false.
void LocalPublisherSdk::OpenPage(const char* type, const std::string& url, const char* what) {
    bool opened = false;
    if (url.empty())
        Debug::LogWarning(std::string("Publisher SDK: no ") + what +
                          " page is set up in the build settings");
    else
        opened = _urlOpener->Open(url);
    Record({{"type", type}, {"url", url}, {"opened", opened}});
}

void LocalPublisherSdk::OpenPrivacyPolicy() {
    OpenPage("privacyPolicy", _privacyPolicyUrl, "privacy policy");
}

void LocalPublisherSdk::OpenUserAgreement() {
    OpenPage("userAgreement", _userAgreementUrl, "user agreement");
}

void LocalPublisherSdk::Vibrate() {
    // Counted and recorded before the hook runs, so a hook that reads vibrationCount already sees
    // this vibration.
    ++_vibrations;
    Record({{"type", "vibrate"}});
    if (_vibrationHook) _vibrationHook();
}

// The answer runs before this returns. A set error wins over a set id, which is then withheld;
// with neither set, the answer is an empty id, false and no error.
void LocalPublisherSdk::RequestAdvertisingId(AdvertisingIdAnswer answer) {
    if (!answer) return;
    if (!_settings.advertisingIdError.empty())
        answer("", false, _settings.advertisingIdError);
    else
        answer(_settings.advertisingId, !_settings.advertisingId.empty(), "");
}

}  // namespace tanglo
