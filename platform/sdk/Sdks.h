// The SDKs as game code reaches them: static accessors to the current
// world's publisher SDK, analytics service, crash reporter, phone bridge,
// URL opener and the shared event list. Until the app (or a test) installs
// others, each is a local stand-in keeping events in memory only; the crash
// reporter writes under the user data directory once started.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/sdk/IAnalyticsService.h"
#include "platform/sdk/ICrashReporter.h"
#include "platform/sdk/IPhoneBridge.h"
#include "platform/sdk/IPublisherSdk.h"
#include "platform/sdk/IUrlOpener.h"
#include "platform/sdk/SdkEvents.h"

namespace tanglo {

struct BuildSettings;

class Sdks {
public:
    static IPublisherSdk& Publisher();
    static IAnalyticsService& Analytics();
    static ICrashReporter& CrashReporter();
    static IPhoneBridge& Phone();
    static IUrlOpener& UrlOpener();
    static SdkEvents& Events();
    static std::shared_ptr<SdkEvents> SharedEvents();

    // Null puts back the default stand-in.
    static void SetPublisher(std::shared_ptr<IPublisherSdk> sdk);
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void SetCrashReporter(std::shared_ptr<ICrashReporter> reporter);
    static void SetPhone(std::shared_ptr<IPhoneBridge> bridge);
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);
    static void SetEvents(std::shared_ptr<SdkEvents> events);

    // Installs the local stand-ins over one fresh event list, set up from
    // the build settings. With a data directory the publisher and analytics
    // event logs and the crash reports go there; without one events stay
    // in memory and the crash reporter uses the default user data
    // directory. `desktop` opens pages in the system browser; otherwise
    // they are only recorded.
    static void InstallLocal(const BuildSettings& build,
                             std::optional<std::filesystem::path> dataDirectory, bool desktop);
    // Everything back to the defaults.
    static void Reset();

    // The current world's whole set, so a game relaunched in a new world
    // can keep the SDKs (and the events they recorded) of the one it ends.
    struct Installed {
        std::shared_ptr<SdkEvents> events;
        std::shared_ptr<IUrlOpener> urlOpener;
        std::shared_ptr<IPublisherSdk> publisher;
        std::shared_ptr<IAnalyticsService> analytics;
        std::shared_ptr<ICrashReporter> crashReporter;
        std::shared_ptr<IPhoneBridge> phone;
    };
    static Installed Current();
    static void Install(Installed sdks);
};

}  // namespace tanglo
