// Every way off this screen builds the next level through the game manager;
// the gem payouts follow that call so the start screen it shows ends up
// with the new balance. A new Show always starts from the claim offer, so
// a gift presented earlier never lingers into the next win.
#include "game/flow/GiftScreen.h"

#include <algorithm>
#include <cmath>

#include "game/ads/OltrixMgr.h"
#include "game/decor/AnchorSwing.h"
#include "game/decor/HangingTag.h"
#include "game/decor/RotateAnimation.h"
#include "game/flow/GameManager.h"
#include "game/flow/GiftManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/native/SoundManager.h"
#include "game/native/TapticManager.h"
#include "game/rewards/PreviewSkin.h"
#include "game/rewards/SkinManager.h"
#include "game/rope/KnobMesh.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

constexpr float kNativeAdAspect = 0.56f;
// The ad card hangs below the title; the gift's glow is centred a little
// above the middle of the screen. On squat screens (3:4) the card at full
// width would reach over the gift, so it shrinks, keeping the ad's aspect,
// to end this gap above the glow.
constexpr float kAdTop = 160.f;
constexpr float kAdWidth = 960.f;
constexpr float kGiftCentreY = 20.f;
constexpr float kGlowSize = 440.f;
constexpr float kAdGap = 24.f;
// The preview knob stands this far to the side of the board, out of the
// board camera's view, and is seen by a camera of its own.
constexpr float kPreviewX = 1000.f;
// The hanging tag's own corner of the world, clear of the board and the
// previews.
constexpr float kTagX = 2000.f;
constexpr const char* kTagTexture = "GiftTag";
// How far in from the ad card's right edge the string hangs.
constexpr float kTagInset = 100.f;
// Degrees per second of the gem prize's slow turn; its pop-in spin is
// twenty times that (one whole turn).
constexpr float kGemTurnSpeed = 18.f;

int Level() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

void CreateNextLevel() {
    if (GameManager* gm = GameManager::Instance()) gm->OnCreateLevel();
}

tanglo::StartScreen* TheStartScreen() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->UIManager ? gm->UIManager->StartScreen.Get() : nullptr;
}

void AddGems(int amount) {
    PlayerManager::SetCollectedGemCount(PlayerManager::CollectedGemCount() + amount);
    if (tanglo::StartScreen* start = TheStartScreen()) start->RefreshGem();
}

void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->node().SetActive(active);
}

// The label a text button carries on its first child.
Text* LabelOf(const Ref<Button>& button) {
    if (!button || button->node().childCount() == 0) return nullptr;
    return button->node().GetChild(0)->GetComponent<Text>();
}

// The label goes transparent and fades to `alpha`.
void FadeLabelIn(Text* label, float alpha) {
    if (!label) return;
    Tweens::Kill(*label);
    label->SetAlpha(0.f);
    Ref<Text> ref = label;
    Tweens::Fade(
        *label, [ref] { return ref ? ref->color() : Color::Clear(); },
        [ref](Color c) {
            if (ref) ref->SetColor(c);
        },
        alpha, GiftScreen::LoseGiftFadeTime);
}

// Uniform over the unit disc.
Vector2 InsideUnitCircle() {
    Random& random = Random::Shared();
    float angle = random.Range(0.f, 2.f * glm::pi<float>());
    float radius = std::sqrt(random.Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Button& TextButton(Node& parent, const std::string& name, const UIPlace& place,
                   const std::string& text, int fontSize, Color textColor) {
    // An invisible face: the label is all the player sees, the whole
    // rectangle takes the tap.
    Button& button = UIFactory::MakeButton(parent, name, place, "roundedRect", Color::Clear());
    UIFactory::Label(button.node(), "Label", UIPlace::Fill(), text, fontSize, textColor);
    return button;
}

// A gem on a gold string swings beside the gift, hanging from behind the
// ad card: the picture is the card's first child, so the card drawn over
// it hides the string's top however the card is sized, and without a card
// the string hangs from under the title. The rope only runs while the
// screen is up.
void BuildHangingTag(Node& slot) {
    constexpr float kViewHeight = 10.f;
    const Vector2 size(320, 850);
    Node& env = HangingTag::Build(slot.world(), "GiftTag", {kTagX, 0, 0}, kTagTexture, kViewHeight,
                                  size.x / size.y, "gem", UIFactory::Rgba(0xFFD54AFF));
    if (auto* swing = env.Find(HangingTag::AnchorName)) {
        if (auto* a = swing->GetComponent<AnchorSwing>()) {
            a->Amplitude = 0.35f;
            a->HalfPeriod = 1.6f;
        }
    }
    Node& view =
        UIFactory::Panel(slot, "GiftTagView", {{1, 1}, {1, 1}, {0.5f, 1}, {-kTagInset, 0}, size});
    RawImage& picture = view.AddComponent<RawImage>();
    picture.SetTexture(kTagTexture);
    picture.SetRaycastTarget(false);
    view.AddComponent<ShowWhileEnabled>().Shown = &env;
}

Node& GemPicture(Node& parent, const std::string& name, const std::string& amount) {
    Node& wrapper = UIFactory::Panel(parent, name, UIPlace::Center({0, 20}, {380, 380}));
    Image& gem = UIFactory::Picture(wrapper, "Gem", UIPlace::Center({0, 40}, {250, 250}), "gem",
                                    UIFactory::Rgba(0x3AD4FFFF));
    // The prize pops in with a spin, then keeps turning slowly.
    auto& turn = gem.node().AddComponent<RotateAnimation>();
    turn.Burst = true;
    turn.Speed = kGemTurnSpeed;
    turn.SlowRotatePercent = 50;
    UIFactory::Label(wrapper, "Amount", UIPlace::Center({0, -150}, {380, 100}), amount, 84,
                     Color::White());
    return wrapper;
}

}  // namespace

GiftScreen& GiftScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "GiftScreen", UIPlace::Fill());
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.SetAlpha(0.f);
    GiftScreen& screen = root.AddComponent<GiftScreen>();

    // Catches touches, so nothing of the win screen or the board below is
    // reachable while the gift is offered.
    Image& backdrop = UIFactory::Picture(root, "Backdrop", UIPlace::Backdrop(), "roundedRect",
                                         UIFactory::Rgba(0x0E1222D8), true);
    backdrop.SetShapeParam("cornerRadius", 0.f);
    UIFactory::Label(root, "Title", UIPlace::At({0.5f, 1}, {0, -40}, {960, 110}), "YOUR GIFT", 80,
                     UIFactory::Rgba(0xFFD54AFF));

    Node& ad =
        UIFactory::Panel(root, "MsgAd", UIPlace::At({0.5f, 1}, {0, -kAdTop}, {kAdWidth, 540}));
    screen.MsgAd = RectTransform::Of(ad);
    BuildHangingTag(ad);

    UIFactory::Picture(root, "Glow", UIPlace::Center({0, kGiftCentreY}, {kGlowSize, kGlowSize}),
                       "circle", UIFactory::Rgba(0xFFD54A38));

    Node& box = UIFactory::Panel(root, "randomGiftPreview", UIPlace::Center({0, 20}, {360, 360}));
    UIFactory::Picture(box, "Box", UIPlace::Center({0, -50}, {300, 220}), "roundedRect",
                       UIFactory::Rgba(0xFF5A7AFF))
        .SetShapeParam("cornerRadius", 24.f);
    UIFactory::Picture(box, "Lid", UIPlace::Center({0, 90}, {340, 80}), "roundedRect",
                       UIFactory::Rgba(0xFF7A94FF))
        .SetShapeParam("cornerRadius", 20.f);
    UIFactory::Picture(box, "Ribbon", UIPlace::Center({0, -10}, {56, 300}), "roundedRect",
                       UIFactory::Rgba(0xFFD54AFF))
        .SetShapeParam("cornerRadius", 8.f);
    UIFactory::Picture(box, "Bow", UIPlace::Center({0, 160}, {130, 130}), "star",
                       UIFactory::Rgba(0xFFD54AFF));
    screen.randomGiftPreview = &box;

    screen.GiftGem500Wrapper = &GemPicture(root, "GiftGem500Wrapper", "500");
    screen.GiftGem1000Wrapper = &GemPicture(root, "GiftGem1000Wrapper", "1000");
    screen.GiftGem500Wrapper->SetActive(false);
    screen.GiftGem1000Wrapper->SetActive(false);

    // The claimed skin on the board's knob, filmed off to the side of the
    // board into a texture that the screen shows.
    Node& environment = canvas.world().CreateNode("GiftPreviewEnvironment");
    environment.SetPosition({kPreviewX, 0, 0});
    Node& eye = environment.CreateChild("PreviewCamera");
    eye.SetLocalPosition({0, 0, -3});
    // The knob fills about three quarters of the picture.
    eye.AddComponent<Camera>().orthographicSize = KnobMesh::Radius / 0.75f;
    RenderTexture& film = eye.AddComponent<RenderTexture>();
    film.textureName = PreviewTexture;
    film.width = film.height = 512;
    Node& model = environment.CreateChild("previewObject");
    model.AddComponent<MeshFilter>().SetMesh(KnobMesh::For("ball"));
    environment.SetActive(false);
    screen.GiftPreviewEnvironment = &environment;

    Node& holder = UIFactory::Panel(root, "skinPreview", UIPlace::Center({0, 20}, {440, 440}));
    screen.skinPreview = &holder;
    Node& preview = UIFactory::Panel(holder, "PreviewSkin", UIPlace::Fill());
    RawImage& picture = preview.AddComponent<RawImage>();
    picture.SetTexture(PreviewTexture);
    picture.SetRaycastTarget(false);
    screen.PreviewSkin = &preview.AddComponent<tanglo::PreviewSkin>();
    screen.PreviewSkin->previewObject = &model.AddComponent<MeshRenderer>();
    preview.SetActive(false);

    Node& bar = UIFactory::Panel(root, "progressBarPivot", UIPlace::Center({0, -300}, {580, 107}));
    UIFactory::Picture(bar, "Background", UIPlace::Fill(), "roundedRect",
                       UIFactory::Rgba(0x00000066))
        .SetShapeParam("cornerRadius", 53.f);
    Image& fill =
        UIFactory::Picture(bar, "FillImage", UIPlace::At({0, 0.5f}, {15, 0}, {0, FillHeight}),
                           "roundedRect", UIFactory::Rgba(0x4CD964FF));
    fill.SetShapeParam("cornerRadius", FillHeight * 0.5f);
    screen.FillImage = &fill;
    screen.ProgressAmount =
        &UIFactory::Label(bar, "ProgressAmount", UIPlace::Fill(), "%0", 52, Color::White());
    screen.AddProgressAmount =
        &UIFactory::Label(bar, "AddProgressAmount", UIPlace::Center({370, 0}, {150, 80}), "+25%",
                          48, UIFactory::Rgba(0x4CD964FF));
    screen.progressBarPivot = &bar;

    // Nothing offers more progress yet, so the button is not shown.
    Button& more =
        UIFactory::MakeButton(root, "GetMoreProgress", UIPlace::Center({0, -430}, {420, 100}),
                              "roundedRect", UIFactory::Rgba(0xFFA53AFF));
    UIFactory::Label(more.node(), "Label", UIPlace::Fill(), "MORE PROGRESS", 44, Color::White());
    more.node().SetActive(false);
    screen.GetMoreProgress = &more;

    Button& claim = UIFactory::MakeButton(root, "Claim", UIPlace::Center({0, -520}, {640, 170}),
                                          "roundedRect", UIFactory::Rgba(0x4CD964FF));
    UIFactory::Picture(claim.node(), "Video", UIPlace::Center({-230, 0}, {90, 90}), "video",
                       Color::White());
    UIFactory::Label(claim.node(), "Label", UIPlace::Center({-20, 0}, {280, 120}), "CLAIM", 68,
                     Color::White());
    UIFactory::Label(claim.node(), "Amount", UIPlace::Center({165, 0}, {110, 100}),
                     std::to_string(ClaimGems), 48, Color::White(), TextAnchor::MiddleRight);
    UIFactory::Picture(claim.node(), "Gem", UIPlace::Center({256, 0}, {56, 56}), "gem",
                       UIFactory::Rgba(0x3AD4FFFF));
    screen.Claim = &claim;

    Button& use = UIFactory::MakeButton(root, "UseSkin", UIPlace::Center({0, -520}, {640, 170}),
                                        "roundedRect", UIFactory::Rgba(0x3AA8FFFF));
    UIFactory::Label(use.node(), "Label", UIPlace::Fill(), "USE SKIN", 68, Color::White());
    use.node().SetActive(false);
    screen.UseSkin = &use;

    screen.LoseGift = &TextButton(root, "LoseGift", UIPlace::Center({0, -700}, {560, 110}),
                                  "No, thanks", 54, Color::White());
    screen.LoseGift->node().SetActive(false);
    // Nothing shows it: the skin gift's tap-to-continue is the way on
    // without the skin.
    screen.TapToContinueWithOutUsingSkin =
        &TextButton(root, "TapToContinueWithOutUsingSkin", UIPlace::Center({0, -700}, {640, 110}),
                    "Keep my skin", 54, Color::White());
    screen.TapToContinueWithOutUsingSkin->node().SetActive(false);
    screen.TapToContinue =
        &TextButton(root, "TapToContinue", UIPlace::Center({0, -820}, {720, 110}),
                    "Tap to continue", 54, Color::White());
    screen.TapToContinue->node().SetActive(false);

    screen.GemSpawnPosition =
        &UIFactory::Panel(root, "GemSpawnPosition", UIPlace::Center({0, 20}, {10, 10}));
    // Over the gem icon of the start screen's gem counter (top right).
    screen.GemLerpPosition = &UIFactory::Panel(
        root, "GemLerpPosition", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-304, -110}, {10, 10}});

    Node& gems = UIFactory::Panel(root, "FloatingGems", UIPlace::Fill());
    for (int i = 0; i < FloatingGemCount; ++i) {
        Image& gem =
            UIFactory::Picture(gems, "Gem" + std::to_string(i), UIPlace::Center({0, 0}, {90, 90}),
                               "gem", UIFactory::Rgba(0x3AD4FFFF));
        gem.node().SetActive(false);
        screen.FloatingGems.push_back(&gem.node());
    }

    root.SetActive(false);
    return screen;
}

void GiftScreen::ShowSkinPreview(bool shown) {
    SetActive(PreviewSkin, shown);
    // Films only while the film can be seen.
    SetActive(GiftPreviewEnvironment, shown);
}

void GiftScreen::Init() {
    if (GetMoreProgress)
        GetMoreProgress->onClick.AddListener([this] { OnAddMoreProgressButtonClicked(); });
    if (LoseGift) LoseGift->onClick.AddListener([this] { OnLoseGiftButtonClicked(); });
    if (Claim) Claim->onClick.AddListener([this] { OnClaimButtonClicked(); });
    for (auto* button : {TapToContinue.Get(), TapToContinueWithOutUsingSkin.Get()})
        if (button) button->onClick.AddListener([this] { OnTapToContinueButtonClicked(); });
    _canvasGroup = GetComponent<CanvasGroup>();
}

void GiftScreen::Show() {
    node().SetActive(true);
    if (RectTransform* slot = MsgAd.Get()) {
        float width = kAdWidth;
        if (RectTransform* screen = RectTransform::Of(node())) {
            float room =
                screen->rect().height * 0.5f - kGiftCentreY - kGlowSize * 0.5f - kAdTop - kAdGap;
            if (room > 0.f) width = std::min(width, room / kNativeAdAspect);
        }
        slot->SetSizeDelta({width, width * kNativeAdAspect});
    }
    SetActive(LoseGift, false);
    SetActive(TapToContinue, false);

    // Back to the offer, whatever an earlier gift presentation left shown.
    SetActive(UseSkin, false);
    SetActive(GiftGem500Wrapper, false);
    SetActive(GiftGem1000Wrapper, false);
    ShowSkinPreview(false);
    SetActive(randomGiftPreview, true);
    SetActive(progressBarPivot, true);
    ShowProgress(std::clamp(PlayerManager::CurrentGiftProgress(), 0, 100));

    ShowClaimUI();
    if (Level() >= FirstGiftLevel && MsgAd)
        Sdks::Publisher().OpenNativePlacement(*MsgAd, NativePlacement);
    if (_canvasGroup) _canvasGroup->SetAlpha(1.f);
}

void GiftScreen::Hide() {
    ShowSkinPreview(false);
    if (_canvasGroup) _canvasGroup->SetAlpha(0.f);
    node().SetActive(false);
    if (Level() >= FirstGiftLevel) Sdks::Publisher().ClosePlacement(NativePlacement);
}

void GiftScreen::ShowClaimUI() {
    bool offer = Sdks::Publisher().IsPlacementReady(ClaimPlacement) && Level() >= FirstGiftLevel;
    SetActive(Claim, offer);
    // A second offer replaces the first one's pending reveal.
    CorvelScheduler::Stop(_loseGiftButtonActivater);
    _loseGiftButtonActivater = CorvelScheduler::RunDelayed(*this, _noThanksDelay, [this] {
        FadeLabelIn(LabelOf(LoseGift), LoseGiftAlpha);
        SetActive(LoseGift, true);
    });
}

void GiftScreen::OnClaimButtonClicked() {
    if (Time::time() - clickTime < ClaimClickInterval) return;
    clickTime = Time::time();
    Ref<GiftScreen> self = this;
    OltrixMgr::WatchVideo(ClaimPlacement, [self](bool finished) {
        if (self) self->VideoReward(finished);
    });
}

void GiftScreen::VideoReward(bool finished) {
    if (!finished) {
        OnLoseGiftButtonClicked();
        return;
    }
    Sdks::Publisher().CustomEvent("Video", ClaimPlacement);
    CreateNextLevel();
    AddGems(ClaimGems);
}

void GiftScreen::OnLoseGiftButtonClicked() {
    if (Level() >= FirstGiftLevel) Sdks::Publisher().OpenPlacement(LoseGiftPlacement);
    GameManager* gm = GameManager::Instance();
    if (GiftManager* gifts = gm ? gm->GiftManager.Get() : nullptr) gifts->LoseGift();
    PlayerManager::SetCurrentGiftProgress(0);
    CreateNextLevel();
    AddGems(LoseGiftGems);
}

void GiftScreen::OnTapToContinueButtonClicked() {
    CreateNextLevel();
}

void GiftScreen::OnSkinGiftClaimed(const std::string& skinName) {
    SetActive(progressBarPivot, false);
    ShowSkinPreview(true);
    SetActive(UseSkin, true);
    if (UseSkin) {
        // Only the latest claim's skin may be put on.
        UseSkin->onClick.RemoveAllListeners();
        UseSkin->onClick.AddListener([skinName] {
            GameManager* gm = GameManager::Instance();
            SkinManager* skins = gm ? gm->SkinManager.Get() : nullptr;
            if (SkinPtr skin = skins ? skins->GetSkinWithName(skinName) : nullptr)
                skins->ActivateSkin(*skin);
            CreateNextLevel();
        });
    }
    SetActive(TapToContinue, true);
    SetActive(randomGiftPreview, false);
    SetActive(Claim, false);
    SetActive(LoseGift, false);
    CorvelScheduler::Stop(_loseGiftButtonActivater);

    GameManager* gm = GameManager::Instance();
    SkinManager* skins = gm ? gm->SkinManager.Get() : nullptr;
    if (PreviewSkin && skins) PreviewSkin->ApplySkinPreview(skins->GetSkinWithName(skinName));
}

void GiftScreen::OnGemGiftClaimed(int amount) {
    if (tanglo::StartScreen* start = TheStartScreen())
        if (Node* counter = start->GemCountWrapper.Get()) {
            counter->SetParent(&node(), false);
            counter->SetActive(true);
        }
    SetActive(progressBarPivot, false);
    SetActive(randomGiftPreview, false);
    ShowSkinPreview(false);
    SetActive(Claim, false);
    SetActive(LoseGift, false);
    CorvelScheduler::Stop(_loseGiftButtonActivater);

    SetActive(GiftGem500Wrapper, false);
    SetActive(GiftGem1000Wrapper, false);
    SetActive(amount == GiftManager::Gem500Amount ? GiftGem500Wrapper : GiftGem1000Wrapper, true);

    CorvelScheduler::RunDelayed(*this, GemGiftWait, [this, amount] {
        FlyGems();
        CountGemsUp(amount);
    });
}

void GiftScreen::FlyGems() {
    Vector3 spawn = GemSpawnPosition ? GemSpawnPosition->position() : node().position();
    for (const Ref<Node>& ref : FloatingGems) {
        Node* gem = ref.Get();
        if (!gem) continue;
        gem->SetLocalScale(Vector3(0.f));
        Vector2 offset = InsideUnitCircle() * GemSpawnRadius;
        gem->SetPosition({spawn.x + offset.x, spawn.y + offset.y, 0.f});
        Ref<Node> lerp = GemLerpPosition;
        Tweens::Scale(*gem, 0.5f, 0.3f)
            .SetDelay(Random::Shared().Range(0.f, 1.f))
            .OnComplete([ref, lerp] {
                if (!ref) return;
                TapticManager::Impact(ImpactFeedback::Light);
                SoundManager::Play(GameSound::Gem);
                Tweens::Scale(*ref, 0.f, 1.f);
                Vector3 to = lerp ? lerp->position() : ref->position();
                Tweens::Move(*ref, to, 1.f).OnComplete([ref] {
                    if (ref) ref->SetActive(false);
                });
            });
        gem->SetActive(true);
    }
}

void GiftScreen::CountGemsUp(int amount) {
    tanglo::StartScreen* start = TheStartScreen();
    Ref<Text> counter = start ? start->GemCountText : Ref<Text>();
    int balance = PlayerManager::CollectedGemCount();
    Tweens::Value<int>(balance - amount, balance, GemCountTime,
                       [counter](int value) {
                           if (counter) counter->SetText(std::to_string(value));
                       })
        .SetEase(Ease::Linear)
        .SetTarget(*this)
        .OnComplete([this] { CorvelScheduler::RunDelayed(*this, GemGiftPause, CreateNextLevel); });
}

void GiftScreen::UpdateProgressBar(int updateAmount, std::function<void()> onComplete) {
    // A damaged store must not draw the bar past its ends.
    int start = std::clamp(PlayerManager::CurrentGiftProgress(), 0, 100);
    int progress = std::clamp(start + updateAmount, 0, 100);
    PlayerManager::SetCurrentGiftProgress(progress);
    ShowProgress(start);
    Tweens::Value<int>(start, progress, ProgressTime, [this](int value) { ShowProgress(value); })
        .SetEase(Ease::Linear)
        .SetTarget(*this)
        .OnComplete(std::move(onComplete));
}

void GiftScreen::ShowProgress(int value) {
    if (FillImage) FillImage->rectTransform().SetSizeDelta({value / 100.f * FillWidth, FillHeight});
    if (ProgressAmount) ProgressAmount->SetText("%" + std::to_string(value));
}

void GiftScreen::AddMoreProgressForGift() {
    SetActive(GetMoreProgress, false);
    GameManager* gm = GameManager::Instance();
    GiftManager* gifts = gm ? gm->GiftManager.Get() : nullptr;
    UpdateProgressBar(gifts ? gifts->ProgressAmountForGift : 0,
                      [this] { OnAddingMoreProgressCompleted(); });
}

void GiftScreen::OnAddingMoreProgressCompleted() {
    if (PlayerManager::CurrentGiftProgress() >= 100) {
        PlayerManager::SetCurrentGiftProgress(0);
        ShowClaimUI();
        return;
    }
    CorvelScheduler::RunDelayed(*this, 1.f, CreateNextLevel);
}

void GiftScreen::OnAddingNormalProgressCompleted() {
    if (PlayerManager::CurrentGiftProgress() >= 100) {
        PlayerManager::SetCurrentGiftProgress(0);
        ShowClaimUI();
        return;
    }
    FadeLabelIn(LabelOf(TapToContinue), 1.f);
    SetActive(TapToContinue, true);
}

}  // namespace tanglo
