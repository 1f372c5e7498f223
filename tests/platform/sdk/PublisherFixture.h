// A world with the UI event system, a local publisher SDK showing its ads in
// that world, its event log in a temporary directory, and a recording URL
// opener: what the publisher SDK tests drive and read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/TempDir.h"
#include "platform/core/World.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace tanglo::sdktest {

// Sets up what the publisher SDK tests share: a fixed screen size, a World with its UI event
// system, and an SDK built by Make from these settings. A test calls Make again to run under other
// settings or policy addresses. The SDK is then new, but the world, the event list, the URL opener
// and the log directory stay the same, so what was recorded earlier remains until it is drained.
inline PublisherSettings TestPublisherSettings() {
    PublisherSettings s;
    s.placements = {{"banner", AdKind::Banner},
                    {"game_win", AdKind::Interstitial},
                    {"level_win", AdKind::Interstitial},
                    {"double_mfzs", AdKind::Rewarded},
                    {"load_msg", AdKind::Native}};
    s.interstitialSeconds = 3;
    s.rewardedSeconds = 5;
    s.bannerHeight = 150;
    return s;
}

class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set on Screen itself and not on the world, so each test sets it again before
        // the UI is created.
        Screen::SetResolution(1080, 1920);
        ui = &world.Service<UIEventSystem>();
        Make(TestPublisherSettings());
    }

    void Make(PublisherSettings settings, std::string privacy = "https://tanglo.example/privacy",
              std::string agreement = "https://tanglo.example/terms") {
        LocalPublisherSdk::Options o;
        o.settings = std::move(settings);
        o.privacyPolicyUrl = std::move(privacy);
        o.userAgreementUrl = std::move(agreement);
        o.logDirectory = dir.path();
        o.world = &world;
        o.events = events;
        o.urlOpener = opener;
        // The new SDK is fully built before the old one is destroyed, so for a moment both refer
        // to the same world.
        sdk = std::make_unique<LocalPublisherSdk>(std::move(o));
    }

    AdPresenter& presenter() { return world.Service<AdPresenter>(); }
    bool OverlayShown() {
        // The overlay may not have been created yet; a missing node counts as not shown.
        Node* n = world.FindNode("AdOverlay");
        return n && n->activeInHierarchy();
    }
    std::string NodeText(const std::string& path) {
        Node* n = world.FindNode(path);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        // A missing node or text gives a message with the path, so a failed comparison tells where
        // it looked and nothing null is read.
        return t ? t->text() : "<no text at " + path + ">";
    }
    // The completion callback, recording each answer.
    IPublisherSdk::Completion Into(std::vector<bool>& answers) {
        // Holds the vector by reference, so the vector must outlive the ad that will answer.
        return [&answers](bool finished) { answers.push_back(finished); };
    }
    std::vector<std::string> Types(const std::vector<nlohmann::json>& drained) {
        std::vector<std::string> out;
        // An event without a type gives an empty string and keeps its place in the list.
        for (auto& e : drained) out.push_back(e.value("type", ""));
        return out;
    }

    // Members are destroyed from last to first, so the SDK goes before the world and the directory
    // it was given. Keep sdk at the end.
    testing_support::TempDir dir;
    World world;
    UIEventSystem* ui = nullptr;
    std::shared_ptr<SdkEvents> events = std::make_shared<SdkEvents>();
    // Built from events, which therefore has to be declared above it. Opened pages end up in the
    // same list as the SDK's own events.
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>(events);
    std::unique_ptr<LocalPublisherSdk> sdk;
};

}  // namespace tanglo::sdktest
