// The publisher's ad and services SDK as the game calls it: ad placements
// opened by name, readiness, native ads inside a UI rectangle, statistics
// events, the SDK's own exit dialog, the cross-promotion item, the policy
// pages and one phone vibration.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tanglo {

class RectTransform;

class IPublisherSdk {
public:
    // For rewarded videos: true only when the video was watched to the end.
    using Completion = std::function<void(bool finished)>;
    using Attributes = std::map<std::string, std::string>;
    // The device's advertising id, whether ad tracking is on, and an error
    // message that is empty when the id could be had.
    using AdvertisingIdAnswer =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    virtual ~IPublisherSdk() = default;

    // --- ads ---
    virtual bool IsPlacementReady(const std::string& placement) = 0;
    // Shows the placement's ad. `onComplete`, when given, is called exactly
    // once: when a full-screen ad goes away, at once for a banner, and at
    // once with false for an ad that cannot be shown.
    virtual void OpenPlacement(const std::string& placement, Completion onComplete) = 0;
    void OpenPlacement(const std::string& placement) { OpenPlacement(placement, nullptr); }
    virtual void OpenNativePlacement(RectTransform& rect, const std::string& placement) = 0;
    // The banner or native ad goes away.
    virtual void ClosePlacement(const std::string& placement) = 0;

    // --- statistics ---
    virtual void CustomEvent(const std::string& name, const std::string& value) = 0;
    virtual void CustomEvent(const std::string& name, const Attributes& attributes) = 0;
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFinish(const std::string& level, const std::string& extra) = 0;

    // --- the SDK's own screens ---
    virtual bool SupportsExitDialog() = 0;
    // When supported, the SDK shows its dialog and handles quitting.
    virtual void OpenExitDialog() = 0;
    virtual bool IsCrossPromotionAvailable() = 0;
    // The item shows only when asked for and available.
    virtual void ShowCrossPromotion(bool visible) = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenUserAgreement() = 0;

    // --- device ---
    virtual void Vibrate() = 0;
    // Asks for the advertising id. The answer comes exactly once, on the
    // main thread, possibly before this returns. An SDK that cannot tell
    // answers with an error.
    virtual void RequestAdvertisingId(AdvertisingIdAnswer answer) {
        if (answer) answer("", false, "this publisher SDK has no advertising id");
    }
};

}  // namespace tanglo
