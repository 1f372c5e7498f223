// A publisher SDK for the ad tests: placements are ready as told, every call
// is written down as a line, and a rewarded video's completion waits until
// the test finishes it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/sdk/IPublisherSdk.h"

namespace tanglo::adstest {

// Answers readiness from the `ready` set and appends a text line to `calls` for ad, event, level,
// exit-dialog and vibrate calls, so a test can compare the exact sequence. Opening a placement
// stores its completion in `pending`, and Finish() later delivers the outcome. Opening does not
// look at `ready`; that check is left to the code under test.
class FakePublisher : public IPublisherSdk {
public:
    using IPublisherSdk::OpenPlacement;

    bool IsPlacementReady(const std::string& placement) override {
        calls.push_back("ready? " + placement);
        return ready.count(placement) > 0;
    }
    void OpenPlacement(const std::string& placement, Completion onComplete) override {
        calls.push_back("open " + placement);
        // Holds one completion. Opening a second placement before Finish() replaces the first,
        // which is then never called.
        pending = std::move(onComplete);
    }
    void OpenNativePlacement(RectTransform&, const std::string& placement) override {
        calls.push_back("native " + placement);
    }
    void ClosePlacement(const std::string& placement) override {
        calls.push_back("close " + placement);
    }
    void CustomEvent(const std::string& name, const std::string& value) override {
        calls.push_back("event " + name + " " + value);
    }
    void CustomEvent(const std::string& name, const Attributes& attributes) override {
        std::string line = "event " + name;
        // Adds the pairs in the container's own order, so one pair L_5 and 0 on the event SKiP
        // gives "event SKiP L_5=0".
        for (auto& [k, v] : attributes) line += " " + k + "=" + v;
        calls.push_back(line);
    }
    void LevelStart(const std::string& level) override { calls.push_back("start " + level); }
    // The second argument is left out of the line, so a test cannot check it through `calls`.
    void LevelFinish(const std::string& level, const std::string&) override {
        calls.push_back("finish " + level);
    }
    bool SupportsExitDialog() override {
        // The question is recorded whatever the answer, which lets a test see that it was asked
        // even when no dialog opens.
        calls.push_back("exit dialog?");
        return exitDialog;
    }
    void OpenExitDialog() override { calls.push_back("exit dialog"); }
    bool IsCrossPromotionAvailable() override { return false; }
    void ShowCrossPromotion(bool) override {}
    void OpenPrivacyPolicy() override {}
    void OpenUserAgreement() override {}
    void Vibrate() override { calls.push_back("vibrate"); }

    // Ends the open full-screen ad as watched or not.
    void Finish(bool watched) {
        // Taken out and cleared before the call, so a callback that opens another placement keeps
        // its new completion. A second Finish() finds nothing and does nothing.
        Completion c = std::move(pending);
        pending = nullptr;
        if (c) c(watched);
    }

    std::set<std::string> ready;
    bool exitDialog = false;
    std::vector<std::string> calls;
    Completion pending;
};

}  // namespace tanglo::adstest
