#include "platform/sdk/AdPresenter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {

// Countdowns add up frame times; this keeps 180 frames of 1/60 s at 3 s.
constexpr double kTimeSlack = 1e-6;

Text& AddLabel(Node& parent, const std::string& name, const std::string& text, int size,
               Vector2 anchor, Vector2 pos, Vector2 box) {
    Node& n = parent.CreateChild(name);
    RectTransform::Ensure(n).Set(anchor, anchor, {0.5f, 0.5f}, pos, box);
    auto& t = n.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetRaycastTarget(false);
    return t;
}

// Both ad canvases scale halfway between the screen's width and height.
constexpr float kSlotsMatch = 0.5f;

Node& AddCanvas(World& world, const std::string& name, int sortOrder) {
    Node& n = world.CreateNode(name);
    n.AddComponent<Canvas>().SetSortOrder(sortOrder);
    n.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(kSlotsMatch);
    return n;
}

}  // namespace

double AdPresenter::FullScreenAd::remaining() const {
    return std::max(0.0, duration - elapsed);
}

bool AdPresenter::FullScreenAd::countdownDone() const {
    return elapsed + kTimeSlack >= duration;
}

bool AdPresenter::FullScreenAd::closable() const {
    return kind == AdKind::Rewarded || countdownDone();
}

AdPresenter::AdPresenter(World& world) : _world(world) {}

// The widgets belong to the world's scenes and go with them; callbacks of an
// ad still up when the world ends are dropped unheard.
AdPresenter::~AdPresenter() = default;

bool AdPresenter::ShowFullScreen(const std::string& placement, AdKind kind, double seconds,
                                 RewardedFinish finish, Completion done) {
    if (_full) return false;
    FullScreenAd ad;
    ad.placement = placement;
    ad.kind = kind;
    ad.duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    ad.finish = finish;
    ad.openedFrame = _world.time().frameCount;
    _full = std::move(ad);
    _done = std::move(done);
    Sync();
    return true;
}

bool AdPresenter::CloseFullScreen() {
    if (!_full || !_full->closable()) return false;
    Finish();
    return true;
}

void AdPresenter::Finish() {
    bool finished = _full->countdownDone();
    // Cleared before the callback runs: it may well open the next ad.
    Completion done = std::move(_done);
    _done = nullptr;
    _full.reset();
    Sync();
    if (done) done(finished);
}

void AdPresenter::ShowBanner(const std::string& placement, float height) {
    _banner = BannerAd{placement, height};
    Sync();
}

void AdPresenter::ShowNative(const std::string& placement, RectTransform& target) {
    auto it = std::find_if(_natives.begin(), _natives.end(),
                           [&](const NativeAd& n) { return n.placement == placement; });
    if (it != _natives.end())
        it->target = &target;
    else
        _natives.push_back(NativeAd{placement, &target});
    Sync();
}

bool AdPresenter::Hide(const std::string& placement) {
    bool hid = false;
    if (_banner && _banner->placement == placement) {
        _banner.reset();
        hid = true;
    }
    auto before = _natives.size();
    std::erase_if(_natives, [&](const NativeAd& n) { return n.placement == placement; });
    hid = hid || _natives.size() != before;
    if (_full && _full->placement == placement) {
        Finish();
        return true;
    }
    Sync();
    return hid;
}

void AdPresenter::OnAfterUpdate() {
    if (_full) {
        if (_world.time().frameCount > _full->openedFrame)
            _full->elapsed += _world.time().unscaledDeltaTime;
        bool closeNow = false;
        switch (_full->finish) {
            case RewardedFinish::Manual:
                break;
            case RewardedFinish::Watched:
                closeNow = _full->countdownDone();
                break;
            case RewardedFinish::Closed:
                closeNow = _world.time().frameCount > _full->openedFrame && _full->closable();
                break;
        }
        if (closeNow) {
            Finish();
            return;
        }
    }
    Sync();
}

float AdPresenter::BannerScreenHeight() const {
    if (!_banner) return 0.f;
    // Measured from the banner's canvas even before the overlay is built,
    // so the board makes room for it in the frame it opens.
    const Node* slots = _slots.Get();
    const Canvas* canvas = slots ? slots->GetComponent<Canvas>() : nullptr;
    float scale =
        canvas ? canvas->scaleFactor()
               : CanvasScaler::ScaleFactor(
                     {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                     {CanvasScaler::kReferenceWidth, CanvasScaler::kReferenceHeight}, kSlotsMatch);
    return _banner->height * scale;
}

std::optional<Rect> AdPresenter::NativeScreenRect(const std::string& placement) const {
    for (auto& n : _natives)
        if (n.placement == placement && n.target && n.target->node().activeInHierarchy())
            return n.target->screenRect();
    return std::nullopt;
}

nlohmann::json AdPresenter::State() const {
    nlohmann::json s;
    s["fullScreen"] = nullptr;
    if (_full)
        s["fullScreen"] = {{"placement", _full->placement},
                           {"kind", AdKindName(_full->kind)},
                           {"remaining", _full->remaining()},
                           {"closable", _full->closable()}};
    s["banner"] = nullptr;
    if (_banner) s["banner"] = {{"placement", _banner->placement}, {"height", _banner->height}};
    s["natives"] = nlohmann::json::array();
    for (auto& n : _natives) {
        nlohmann::json e = {{"placement", n.placement}, {"shown", false}};
        if (auto r = NativeScreenRect(n.placement)) {
            e["shown"] = true;
            e["rect"] = {r->x, r->y, r->width, r->height};
        }
        s["natives"].push_back(e);
    }
    return s;
}

void AdPresenter::EnsureWidgets() {
    if (_overlay && _slots) return;
    // A scene of their own, so the game unloading its scenes leaves the
    // ads standing. Nodes of a world without any scene would land in the
    // world's default "Main" scene anyway; making it first keeps the game's
    // nodes out of this one.
    Scene* sdk = nullptr;
    for (auto& s : _world.scenes())
        if (s->name() == SceneName) sdk = s.get();
    if (!_world.activeScene()) _world.CreateScene("Main");
    Scene* active = _world.activeScene();
    if (!sdk) sdk = &_world.CreateScene(SceneName);
    _world.SetActiveScene(*sdk);
    if (!_overlay) _overlay = &BuildOverlay();
    if (!_slots) _slots = &BuildSlots();
    _world.SetActiveScene(*active);
}

Node& AdPresenter::BuildOverlay() {
    Node& root = AddCanvas(_world, OverlayName, OverlaySortOrder);
    root.SetActive(false);

    // Takes every touch, so nothing of the game is reachable under the ad.
    Node& bg = root.CreateChild("Background");
    RectTransform::Ensure(bg).Stretch();
    bg.AddComponent<Image>().SetColor({0.06f, 0.06f, 0.09f, 0.94f});

    AddLabel(root, "Title", "Ad", 120, {0.5f, 1.f}, {0, -300}, {800, 180});
    _placementText = &AddLabel(root, "Placement", "", 48, {0.5f, 0.5f}, {0, 120}, {900, 90});
    _countdown = &AddLabel(root, "Countdown", "", 140, {0.5f, 0.5f}, {0, -80}, {400, 200});

    Node& close = root.CreateChild("Close");
    RectTransform::Ensure(close).Set({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
    auto& img = close.AddComponent<Image>();
    img.SetShape("circle");
    img.SetColor({0.92f, 0.92f, 0.95f, 1.f});
    _close = &close.AddComponent<Button>();
    _close->onClick.AddListener([this] { CloseFullScreen(); });
    AddLabel(close, "Label", "X", 72, {0.5f, 0.5f}, {0, 0}, {140, 140})
        .SetColor({0.1f, 0.1f, 0.12f, 1.f});
    return root;
}

Node& AdPresenter::BuildSlots() {
    Node& root = AddCanvas(_world, SlotsName, SlotsSortOrder);
    Node& banner = root.CreateChild(BannerName);
    RectTransform::Ensure(banner).Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    // On a phone the banner is the ad network's own view over the game, not
    // one of the game's controls: a drag begun on the board goes on over it.
    Image& strip = banner.AddComponent<Image>();
    strip.SetColor({0.85f, 0.85f, 0.88f, 1.f});
    strip.SetRaycastTarget(false);
    AddLabel(banner, "Label", "Ad", 56, {0.5f, 0.5f}, {0, 0}, {400, 120})
        .SetColor({0.2f, 0.2f, 0.25f, 1.f});
    banner.SetActive(false);
    return root;
}

Node& AdPresenter::NativeCard(const std::string& placement) {
    std::string name = NativePrefix + placement;
    if (Node* n = _slots->Find(name)) return *n;
    Node& card = _slots->CreateChild(name);
    RectTransform::Ensure(card).Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto& img = card.AddComponent<Image>();
    img.SetShape("roundedRect");
    img.SetShapeParam("cornerRadius", 24.f);
    img.SetColor({0.95f, 0.95f, 0.97f, 1.f});
    Node& label = card.CreateChild("Label");
    RectTransform::Ensure(label).Stretch();
    auto& t = label.AddComponent<Text>();
    t.SetText("Ad");
    t.SetFontSize(48);
    t.SetRaycastTarget(false);
    t.SetColor({0.2f, 0.2f, 0.25f, 1.f});
    return card;
}

void AdPresenter::Sync() {
    std::erase_if(_natives, [](const NativeAd& n) { return !n.target; });
    bool anything = _full || _banner || !_natives.empty();
    if (!anything && !_overlay && !_slots) return;
    EnsureWidgets();

    _overlay->SetActive(_full.has_value());
    if (_full) {
        if (Text* t = _placementText.Get()) t->SetText(_full->placement);
        if (Text* t = _countdown.Get())
            t->SetText(_full->countdownDone() ? ""
                                              : std::to_string(static_cast<int>(
                                                    std::ceil(_full->remaining() - kTimeSlack))));
        if (Button* b = _close.Get()) b->node().SetActive(_full->closable());
    }

    if (Node* banner = _slots->Find(BannerName)) {
        banner->SetActive(_banner.has_value());
        if (_banner) RectTransform::Ensure(*banner).SetSizeDelta({0, _banner->height});
    }

    float scale = _slots->GetComponent<Canvas>()->scaleFactor();
    for (Node* child : _slots->Children()) {
        if (child->name().rfind(NativePrefix, 0) != 0) continue;
        std::string placement = child->name().substr(std::string(NativePrefix).size());
        bool wanted = NativeScreenRect(placement).has_value();
        if (!wanted) child->SetActive(false);
    }
    for (auto& n : _natives) {
        auto r = NativeScreenRect(n.placement);
        if (!r) continue;
        Node& card = NativeCard(n.placement);
        card.SetActive(true);
        RectTransform::Ensure(card).Set({0, 0}, {0, 0}, {0, 0}, r->min() / scale,
                                        r->size() / scale);
    }
}

}  // namespace tanglo
