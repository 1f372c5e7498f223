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
#include "platform/ui/TextAnchor.h"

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

// The simulated ads look like a finished game's ad breaks: a card with a
// small "AD" badge, a neutral "Advertisement" label, a picture for the ad
// itself and the countdown, the close button on the card's own corner. The
// placement's name is the SDK's business and goes to the event log only.
namespace {

const Color kInk{0.2f, 0.22f, 0.36f, 1.f};
const Color kSoftInk{0.48f, 0.5f, 0.61f, 1.f};
const Color kBadge{1.f, 0.77f, 0.37f, 1.f};
const Color kMist{0.91f, 0.93f, 0.96f, 1.f};

Image& AddShape(Node& parent, const std::string& name, const std::string& shape, Color color,
                Vector2 anchor, Vector2 pos, Vector2 size) {
    Node& n = parent.CreateChild(name);
    RectTransform::Ensure(n).Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto& img = n.AddComponent<Image>();
    img.SetShape(shape);
    img.SetColor(color);
    img.SetRaycastTarget(false);
    return img;
}

// The yellow "AD" tag every ad surface carries in a corner.
void AddBadge(Node& parent, Vector2 anchor, Vector2 pos, float height) {
    Image& badge = AddShape(parent, "Badge", "pill", kBadge, anchor, pos, {height * 1.8f, height});
    AddLabel(badge.node(), "Label", "AD", static_cast<int>(height * 0.62f), {0.5f, 0.5f}, {0, 0},
             {height * 1.8f, height})
        .SetColor(kInk);
}

}  // namespace

Node& AdPresenter::BuildOverlay() {
    Node& root = AddCanvas(_world, OverlayName, OverlaySortOrder);
    root.SetActive(false);

    // Takes every touch, so nothing of the game is reachable under the ad.
    Node& bg = root.CreateChild("Background");
    RectTransform::Ensure(bg).Stretch();
    bg.AddComponent<Image>().SetColor({0.05f, 0.06f, 0.11f, 0.92f});

    const Vector2 mid{0.5f, 0.5f};
    Image& card = AddShape(root, "Card", "roundedRect", Color::White(), mid, {0, 0}, {900, 1240});
    card.SetShapeParam("cornerRadius", 56.f);
    AddBadge(root, mid, {-345, 545}, 64);
    AddLabel(root, "Title", "Advertisement", 44, mid, {0, 545}, {420, 80}).SetColor(kSoftInk);

    // The ad's own picture: a bright panel with a big mark on it.
    Image& art =
        AddShape(root, "Art", "roundedRect", {0.23f, 0.66f, 1.f, 1.f}, mid, {0, 70}, {780, 780});
    art.SetShapeParam("cornerRadius", 40.f);
    _art = &art;
    _artIcon = &AddShape(root, "ArtIcon", "play", Color::White(), mid, {0, 110}, {300, 300});
    _caption = &AddLabel(root, "Caption", "", 48, mid, {0, -210}, {720, 90});

    // The countdown under the picture: a ring with the seconds left.
    AddShape(root, "CountdownRing", "ring", kMist, mid, {0, -470}, {150, 150})
        .SetShapeParam("thickness", 14.f);
    _countdown = &AddLabel(root, "Countdown", "", 72, mid, {0, -470}, {150, 150});
    _countdown->SetColor(kInk);
    _countdownCaption = &AddLabel(root, "CountdownCaption", "", 40, mid, {0, -575}, {720, 60});
    _countdownCaption->SetColor(kSoftInk);

    // On the card's top-right corner, inside the ad, over none of the
    // game's controls.
    Node& close = root.CreateChild("Close");
    RectTransform::Ensure(close).Set(mid, mid, mid, {365, 545}, {110, 110});
    auto& img = close.AddComponent<Image>();
    img.SetShape("circle");
    img.SetColor(kMist);
    _close = &close.AddComponent<Button>();
    _close->onClick.AddListener([this] { CloseFullScreen(); });
    AddShape(close, "Icon", "close", kSoftInk, mid, {0, 0}, {52, 52});
    return root;
}

Node& AdPresenter::BuildSlots() {
    Node& root = AddCanvas(_world, SlotsName, SlotsSortOrder);
    Node& banner = root.CreateChild(BannerName);
    RectTransform::Ensure(banner).Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    // On a phone the banner is the ad network's own view over the game, not
    // one of the game's controls: a drag begun on the board goes on over it.
    Image& strip = banner.AddComponent<Image>();
    strip.SetColor({0.97f, 0.97f, 0.99f, 1.f});
    strip.SetRaycastTarget(false);
    // A thin rule along its top edge parts it from the board.
    Node& rule = banner.CreateChild("Rule");
    RectTransform::Ensure(rule).Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4});
    auto& ruleImg = rule.AddComponent<Image>();
    ruleImg.SetColor({0.85f, 0.87f, 0.92f, 1.f});
    ruleImg.SetRaycastTarget(false);
    AddBadge(banner, {0, 0.5f}, {80, 0}, 56);
    AddShape(banner, "Icon", "star", kBadge, {0, 0.5f}, {200, 0}, {80, 80});
    AddLabel(banner, "Label", "Advertisement", 46, {0, 0.5f}, {440, 0}, {400, 100})
        .SetColor(kSoftInk);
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
    img.SetShapeParam("cornerRadius", 32.f);
    img.SetColor(Color::White());
    // The picture fills the card's left part, the words the right; both
    // scale with whatever rectangle the game lends the card.
    Node& art = card.CreateChild("Art");
    RectTransform::Ensure(art).Set({0.04f, 0.1f}, {0.4f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& artImg = art.AddComponent<Image>();
    artImg.SetShape("roundedRect");
    artImg.SetShapeParam("cornerRadius", 24.f);
    artImg.SetColor({0.23f, 0.66f, 1.f, 1.f});
    artImg.SetRaycastTarget(false);
    Node& icon = art.CreateChild("Icon");
    RectTransform::Ensure(icon).Set({0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& iconImg = icon.AddComponent<Image>();
    iconImg.SetShape("star");
    iconImg.SetColor(Color::White());
    iconImg.SetRaycastTarget(false);
    AddBadge(card, {0.44f, 0.8f}, {45, 0}, 50);
    Node& label = card.CreateChild("Label");
    RectTransform::Ensure(label).Set({0.44f, 0.35f}, {0.96f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& t = label.AddComponent<Text>();
    t.SetText("Advertisement");
    t.SetFontSize(46);
    t.SetAlignment(TextAnchor::MiddleLeft);
    t.SetRaycastTarget(false);
    t.SetColor(kInk);
    Node& sub = card.CreateChild("Sub");
    RectTransform::Ensure(sub).Set({0.44f, 0.12f}, {0.96f, 0.38f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& st = sub.AddComponent<Text>();
    st.SetText("Sponsored");
    st.SetFontSize(36);
    st.SetAlignment(TextAnchor::MiddleLeft);
    st.SetRaycastTarget(false);
    st.SetColor(kSoftInk);
    return card;
}

void AdPresenter::Sync() {
    std::erase_if(_natives, [](const NativeAd& n) { return !n.target; });
    bool anything = _full || _banner || !_natives.empty();
    if (!anything && !_overlay && !_slots) return;
    EnsureWidgets();

    _overlay->SetActive(_full.has_value());
    if (_full) {
        bool rewarded = _full->kind == AdKind::Rewarded;
        if (Image* icon = _artIcon.Get()) icon->SetShape(rewarded ? "play" : "sparkle");
        if (Image* art = _art.Get())
            art->SetColor(rewarded ? Color{0.3f, 0.85f, 0.45f, 1.f}
                                   : Color{0.23f, 0.66f, 1.f, 1.f});
        if (Text* t = _caption.Get())
            t->SetText(rewarded ? "Watch to the end for your reward"
                                : "Your game goes on after this");
        bool counting = !_full->countdownDone();
        if (Text* t = _countdown.Get())
            t->SetText(counting ? std::to_string(
                                      static_cast<int>(std::ceil(_full->remaining() - kTimeSlack)))
                                : "");
        if (Text* t = _countdownCaption.Get())
            t->SetText(!counting ? "" : rewarded ? "seconds to your reward" : "seconds");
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
