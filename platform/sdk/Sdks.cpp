/*
 * Holds one set of shared pointers per world and hands out references to what they point at. An
 * accessor that finds its slot empty builds the local default there, so nothing exists until it is
 * first asked for. The defaults for the URL opener, publisher, analytics and phone are all given
 * the list from SharedEvents, which puts their events in one order. InstallLocal fills every slot
 * at once instead, and Current and Install carry a whole set from one world to another.
 */
#include "platform/sdk/Sdks.h"

#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/WorldLocal.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/LocalAnalyticsService.h"
#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/RecordingPhoneBridge.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/sdk/SpawnUrlOpener.h"

namespace tanglo {

namespace {

// Each world has its own SDKs and event list; the ones installed before the
// world was built are those it starts with.
Sdks::Installed& Slots() {
    return WorldLocalCarried<Sdks::Installed>();
}

}  // namespace

std::shared_ptr<SdkEvents> Sdks::SharedEvents() {
    auto& c = Slots();
    if (!c.events) c.events = std::make_shared<SdkEvents>();
    return c.events;
}

SdkEvents& Sdks::Events() {
    return *SharedEvents();
}

IUrlOpener& Sdks::UrlOpener() {
    auto& c = Slots();
    if (!c.urlOpener) c.urlOpener = std::make_shared<RecordingUrlOpener>(SharedEvents());
    return *c.urlOpener;
}

IPublisherSdk& Sdks::Publisher() {
    auto& c = Slots();
    if (!c.publisher) {
        LocalPublisherSdk::Options o;
        o.events = SharedEvents();
        // Called only to fill c.urlOpener, which the next line copies. Without it the publisher
        // would get a null opener whenever it is the first SDK asked for.
        UrlOpener();
        o.urlOpener = c.urlOpener;
        c.publisher = std::make_shared<LocalPublisherSdk>(std::move(o));
    }
    return *c.publisher;
}

IAnalyticsService& Sdks::Analytics() {
    auto& c = Slots();
    if (!c.analytics)
        c.analytics = std::make_shared<LocalAnalyticsService>(std::nullopt, SharedEvents());
    return *c.analytics;
}

ICrashReporter& Sdks::CrashReporter() {
    auto& c = Slots();
    if (!c.crashReporter)
        c.crashReporter = std::make_shared<LocalCrashReporter>(FilePrefs::DefaultDirectory());
    return *c.crashReporter;
}

IPhoneBridge& Sdks::Phone() {
    auto& c = Slots();
    if (!c.phone) c.phone = std::make_shared<RecordingPhoneBridge>(SharedEvents());
    return *c.phone;
}

// The slot gives up its share of the old SDK here, so a reference taken earlier from Publisher()
// dangles unless someone else still owns that object. The other setters work the same way.
void Sdks::SetPublisher(std::shared_ptr<IPublisherSdk> sdk) {
    Slots().publisher = std::move(sdk);
}
void Sdks::SetAnalytics(std::shared_ptr<IAnalyticsService> service) {
    Slots().analytics = std::move(service);
}
void Sdks::SetCrashReporter(std::shared_ptr<ICrashReporter> reporter) {
    Slots().crashReporter = std::move(reporter);
}
void Sdks::SetPhone(std::shared_ptr<IPhoneBridge> bridge) {
    Slots().phone = std::move(bridge);
}
void Sdks::SetUrlOpener(std::shared_ptr<IUrlOpener> opener) {
    Slots().urlOpener = std::move(opener);
}
// SDKs that are already built were handed the previous list; only later lookups and later defaults
// get this one. Set it before the first accessor call to keep all events together.
void Sdks::SetEvents(std::shared_ptr<SdkEvents> events) {
    Slots().events = std::move(events);
}

void Sdks::InstallLocal(const BuildSettings& build,
                        std::optional<std::filesystem::path> dataDirectory, bool desktop) {
    // Lets go of the old set before the new one is built.
    Reset();
    auto& c = Slots();
    c.events = std::make_shared<SdkEvents>();
    if (desktop)
        c.urlOpener = std::make_shared<SpawnUrlOpener>();
    else
        c.urlOpener = std::make_shared<RecordingUrlOpener>(c.events);

    LocalPublisherSdk::Options o = LocalPublisherSdk::Options::From(build);
    o.events = c.events;
    o.urlOpener = c.urlOpener;
    o.logDirectory = dataDirectory;
    c.publisher = std::make_shared<LocalPublisherSdk>(std::move(o));
    c.analytics = std::make_shared<LocalAnalyticsService>(dataDirectory, c.events);
    c.crashReporter = std::make_shared<LocalCrashReporter>(
        dataDirectory ? *dataDirectory : FilePrefs::DefaultDirectory());
    c.phone = std::make_shared<RecordingPhoneBridge>(c.events);
}

void Sdks::Reset() {
    Slots() = Installed{};
}

Sdks::Installed Sdks::Current() {
    // Copies the pointers, not the SDKs, so the caller and this world share the same objects.
    // Slots not used yet come back null.
    return Slots();
}

void Sdks::Install(Installed sdks) {
    // Replaces all six slots; a null member is built as a default on its next use.
    Slots() = std::move(sdks);
}

}  // namespace tanglo
