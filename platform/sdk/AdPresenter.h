// What the local publisher SDK puts on screen, as real UI widgets on canvases
// of their own above the game: the full-screen ad card with its countdown
// and close button (interstitials, rewarded videos), the banner strip along
// the bottom, and native cards over rectangles of the game's UI.
// A world service, so countdowns tick on unscaled time however the game
// scales its clock, and the close button works through the UI event system.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/sdk/AdKind.h"
#include "platform/sdk/RewardedFinish.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class Button;
class Image;
class RectTransform;
class Text;

class AdPresenter : public WorldService {
public:
    using Completion = std::function<void(bool finished)>;

    static constexpr const char* SceneName = "Sdk";
    static constexpr const char* OverlayName = "AdOverlay";
    static constexpr const char* SlotsName = "AdSlots";
    static constexpr const char* BannerName = "Banner";
    // Native cards are named "Native_" followed by the placement name.
    static constexpr const char* NativePrefix = "Native_";
    // Above every game canvas; the overlay above the banner and cards.
    static constexpr int OverlaySortOrder = 30000;
    static constexpr int SlotsSortOrder = 29999;
    // After the game's routines (the same phase), so an ad opened in this
    // frame's updates starts counting in the next frame.
    static constexpr int kServiceOrder = 100;

    struct FullScreenAd {
        std::string placement;
        AdKind kind = AdKind::Interstitial;
        double duration = 0;
        double elapsed = 0;
        RewardedFinish finish = RewardedFinish::Manual;
        long openedFrame = 0;

        double remaining() const;
        bool countdownDone() const;
        // A rewarded video may be closed at any time (and then pays
        // nothing); an interstitial once its countdown has run out.
        bool closable() const;
    };
    struct BannerAd {
        std::string placement;
        float height = 0;
    };
    struct NativeAd {
        std::string placement;
        Ref<RectTransform> target;
    };

    explicit AdPresenter(World& world);
    ~AdPresenter() override;

    int ServiceOrder() const override { return kServiceOrder; }
    void OnAfterUpdate() override;

    // Puts up the overlay; false (and `done` is not called) when a
    // full-screen ad is already up. `done` runs once, when the overlay
    // goes, with whether the countdown ran out first.
    bool ShowFullScreen(const std::string& placement, AdKind kind, double seconds,
                        RewardedFinish finish, Completion done);
    // What the close button does: false when no overlay is up or it cannot
    // be closed yet.
    bool CloseFullScreen();
    void ShowBanner(const std::string& placement, float height);
    // Shown over the target for as long as the target is live and active.
    void ShowNative(const std::string& placement, RectTransform& target);
    // Takes away whatever the placement shows, the full-screen ad included
    // (before its countdown ends, that counts as not finished). False when
    // it showed nothing.
    bool Hide(const std::string& placement);

    const FullScreenAd* fullScreen() const { return _full ? &*_full : nullptr; }
    const std::optional<BannerAd>& banner() const { return _banner; }
    const std::vector<NativeAd>& natives() const { return _natives; }
    // Screen pixels of a shown native card's target, if it is shown.
    std::optional<Rect> NativeScreenRect(const std::string& placement) const;
    // How many screen pixels the banner takes at the bottom; 0 without one.
    float BannerScreenHeight() const;
    // {"fullScreen": {...} | null, "banner": {...} | null, "natives": [...]}.
    nlohmann::json State() const;

    // The widget roots (built on first use; null before).
    Node* overlayNode() const { return _overlay.Get(); }
    Node* slotsNode() const { return _slots.Get(); }

private:
    void EnsureWidgets();
    Node& BuildOverlay();
    Node& BuildSlots();
    Node& NativeCard(const std::string& placement);
    void Sync();
    void Finish();

    World& _world;
    std::optional<FullScreenAd> _full;
    Completion _done;
    std::optional<BannerAd> _banner;
    std::vector<NativeAd> _natives;

    Ref<Node> _overlay;
    Ref<Node> _slots;
    Ref<Image> _art;
    Ref<Image> _artIcon;
    Ref<Text> _caption;
    Ref<Text> _countdown;
    Ref<Text> _countdownCaption;
    Ref<Button> _close;
};

}  // namespace tanglo
