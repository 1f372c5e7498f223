// The publisher SDK on desktop and headless runs. Ads are simulated on
// screen by the world's AdPresenter, ready or not as the publisher settings
// say; statistics events go to publisher-events.jsonl in the user data
// directory; every call also lands in the shared SDK event list. There is
// no exit dialog or cross-promotion here, so those answer "not available".
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/sdk/IPublisherSdk.h"
#include "platform/sdk/IUrlOpener.h"
#include "platform/sdk/JsonLinesLog.h"
#include "platform/sdk/PublisherSettings.h"
#include "platform/sdk/SdkEvents.h"

namespace tanglo {

class AdPresenter;
class World;
struct BuildSettings;

class LocalPublisherSdk : public IPublisherSdk {
public:
    static constexpr const char* EventLogName = "publisher-events.jsonl";

    struct Options {
        PublisherSettings settings;
        std::string privacyPolicyUrl;
        std::string userAgreementUrl;
        // Where the event log goes; none keeps events in memory only.
        std::optional<std::filesystem::path> logDirectory;
        // The world ads are shown in; null means the current world at the
        // time an ad opens.
        World* world = nullptr;
        // Made fresh when left empty (a recording opener: nothing starts).
        std::shared_ptr<SdkEvents> events;
        std::shared_ptr<IUrlOpener> urlOpener;

        // The publisher section and page addresses of the build settings.
        static Options From(const BuildSettings& build);
    };

    explicit LocalPublisherSdk(Options options);
    ~LocalPublisherSdk() override;

    using IPublisherSdk::OpenPlacement;

    bool IsPlacementReady(const std::string& placement) override;
    void OpenPlacement(const std::string& placement, Completion onComplete) override;
    void OpenNativePlacement(RectTransform& rect, const std::string& placement) override;
    void ClosePlacement(const std::string& placement) override;

    void CustomEvent(const std::string& name, const std::string& value) override;
    void CustomEvent(const std::string& name, const Attributes& attributes) override;
    void LevelStart(const std::string& level) override;
    void LevelFinish(const std::string& level, const std::string& extra) override;

    bool SupportsExitDialog() override;
    void OpenExitDialog() override;
    bool IsCrossPromotionAvailable() override;
    void ShowCrossPromotion(bool visible) override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreement() override;

    void Vibrate() override;
    // Answers at once from the settings' advertisingId and
    // advertisingIdError.
    void RequestAdvertisingId(AdvertisingIdAnswer answer) override;

    const PublisherSettings& settings() const { return _settings; }
    // Takes effect for the next query or open; ads already up stay.
    void SetSettings(PublisherSettings settings) { _settings = std::move(settings); }
    // Called on every vibration (the desktop layer plugs in its haptics).
    void SetVibrationHook(std::function<void()> hook) { _vibrationHook = std::move(hook); }
    int vibrationCount() const { return _vibrations; }

    // The presenter of the world ads show in, or null without a world.
    AdPresenter* presenter() const;
    const std::shared_ptr<SdkEvents>& events() const { return _events; }
    // Null when events stay in memory.
    const JsonLinesLog* eventLog() const { return _log.get(); }

private:
    World* TargetWorld() const;
    void Record(nlohmann::json event);
    // Recorded and written to the event log.
    void Statistic(nlohmann::json event);
    void OpenPage(const char* type, const std::string& url, const char* what);

    PublisherSettings _settings;
    std::string _privacyPolicyUrl;
    std::string _userAgreementUrl;
    World* _world;
    std::shared_ptr<SdkEvents> _events;
    std::shared_ptr<IUrlOpener> _urlOpener;
    std::unique_ptr<JsonLinesLog> _log;
    std::function<void()> _vibrationHook;
    int _vibrations = 0;
};

}  // namespace tanglo
