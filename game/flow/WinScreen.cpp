// Without a gift screen in the build the next-level button stays the way
// on at every level, so a won level can always be left.
#include "game/flow/WinScreen.h"

#include <random>

#include "game/flow/GameManager.h"
#include "game/flow/GiftScreen.h"
#include "game/flow/UIManager.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// Builds the win screen and runs it from show to hide. Build makes the node tree, switched off,
// and fills in the button and the confetti template. Init must follow it, since it looks up the
// canvas group that both fades use and wires the button to OnCreateLevel. Show starts the fade,
// confetti and pulse, then picks the button or the gift screen and reports the finished level;
// Hide stops and resets what Show left running. The game manager is looked up afresh at each use
// and may be absent.
constexpr int kConfettiPieces = 36;
constexpr float kConfettiLife = 3.f;
// Above the game's canvas, below the publisher's ad canvases.
constexpr int kConfettiSortOrder = 50;

// Without a manager the index is 0, which keeps both banner tests (index > 4) false.
int Index() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

}  // namespace

WinScreen& WinScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "WinScreen", UIPlace::Fill());
    root.AddComponent<CanvasGroup>();
    WinScreen& screen = root.AddComponent<WinScreen>();

    // Catches touches so the won board cannot be played on.
    Image& backdrop = UIFactory::Picture(root, "Backdrop", UIPlace::Backdrop(), "roundedRect",
                                         UIFactory::Rgba(0x141828B8), true);
    // Radius 0 squares the shape off, so no corner of the board shows past the backdrop.
    backdrop.SetShapeParam("cornerRadius", 0.f);
    UIFactory::Label(root, "Title", UIPlace::Center({0, 420}, {960, 160}), "#LevelComplete", 96,
                     UIFactory::Rgba(0xFFD54AFF));
    // Both arrays run in step with the loop below: the middle star sits 50 higher and is 210
    // across instead of 160.
    const Vector2 starPlaces[] = {{-220, 150}, {0, 200}, {220, 150}};
    const float starSizes[] = {160, 210, 160};
    for (int i = 0; i < 3; ++i)
        UIFactory::Picture(root, "Star" + std::to_string(i),
                           UIPlace::Center(starPlaces[i], Vector2(starSizes[i])), "star",
                           UIFactory::Rgba(0xFFD54AFF));

    Button& next =
        UIFactory::MakeButton(root, "NextLevel", UIPlace::At({0.5f, 0}, {0, 360}, {620, 180}),
                              "roundedRect", UIFactory::Rgba(0x4CD964FF));
    // The label is a child of the button, so it pulses and hides with it.
    UIFactory::Label(next.node(), "Label", UIPlace::Fill(), "#NextLevel", 64, Color::White());
    screen.NextLevel = &next;
    // A recipe rather than a finished node: each Show builds a fresh burst from it.
    screen.ConfettiTemplate = [](World& world, Node* parent) -> Node& {
        return BuildConfetti(world, parent);
    };

    root.SetActive(false);
    return screen;
}

Node& WinScreen::BuildConfetti(World& world, Node* parent) {
    Node& root = world.CreateNode("Confetti", parent);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(kConfettiSortOrder);
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    // Its own generator: a celebration must not shift the game's random
    // sequence, and the same win always throws the same confetti.
    std::mt19937 gen(static_cast<uint32_t>(world.time().frameCount));
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const char* shapes[] = {"star", "circle", "roundedRect"};
    const uint32_t colors[] = {0xFF5A5AFF, 0x4CD964FF, 0x3AA8FFFF,
                               0xFFD54AFF, 0xC86BFFFF, 0xFF8FC8FF};
    // Six colours over three shapes tie each colour to one shape: pieces 0 and 3 are both stars,
    // in the first and fourth colour. The 36 pieces give 12 of each shape.
    for (int i = 0; i < kConfettiPieces; ++i) {
        Vector2 from(unit(gen) * CanvasScaler::kReferenceWidth, 60 + unit(gen) * 300);
        float size = 26 + unit(gen) * 26;
        // Sizes run from 26 to 52, and every third piece is halved in height: a size of 40 becomes
        // a 40 by 20 strip.
        Image& piece =
            UIFactory::Picture(root, "Piece" + std::to_string(i),
                               UIPlace::At({0, 1}, from, {size, size * (i % 3 == 2 ? 0.5f : 1)}),
                               shapes[i % 3], UIFactory::Rgba(colors[i % 6]));
        // Hide may destroy the burst in mid-fall, so the tween holds a Ref and tests it before
        // each access.
        Ref<RectTransform> rect = &piece.rectTransform();
        float fall = 1.6f + unit(gen) * 1.2f;
        // Pieces start 60 to 360 above the top edge and end 440 to 140 below the bottom at the
        // reference height, so they enter and leave out of sight. The sideways drift is at most
        // 150 either way.
        Vector2 to =
            from + Vector2((unit(gen) - 0.5f) * 300, -(CanvasScaler::kReferenceHeight + 500));
        Tweens::To(
            piece.node(), [rect, from] { return rect ? rect->anchoredPosition() : from; },
            [rect](Vector2 p) {
                if (rect) rect->SetAnchoredPosition(p);
            },
            to, fall)
            .SetEase(Ease::InQuad);
        // Up to two full turns in either direction, lasting as long as the fall.
        Tweens::Rotate(piece.node(), {0, 0, (unit(gen) - 0.5f) * 1440}, fall,
                       RotateMode::LocalAxisAdd);
    }
    // The slowest fall takes 2.8 seconds, so a life of 3 outlasts it. Keep kConfettiLife above the
    // longest fall, or pieces vanish on the way.
    world.Destroy(&root, kConfettiLife);
    return root;
}

// Call this once: each call adds another click listener, and OnCreateLevel would then run more
// than once per press.
void WinScreen::Init() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (NextLevel)
        NextLevel->onClick.AddListener([] {
            if (GameManager* gm = GameManager::Instance()) gm->OnCreateLevel();
        });
}

void WinScreen::Show() {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        // A fade-out still running from a quick hide must not fight this one.
        Tweens::Kill(*group);
        group->SetAlpha(0.f);
        // Should the group be gone, the getter answers with the fade's target, leaving nothing to
        // animate.
        Ref<CanvasGroup> ref = group;
        Tweens::To(
            *group, [ref] { return ref ? ref->alpha() : 1.f; },
            [ref](float a) {
                if (ref) ref->SetAlpha(a);
            },
            1.f, FadeTime);
    }
    _confetti = PopConfetti();
    // Grows to 1.2 in 0.8 seconds, shrinks back in another 0.8 and repeats without end, so Hide
    // has to kill it.
    if (NextLevel)
        Tweens::Scale(NextLevel->node(), PulseScale, PulseTime)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    node().SetActive(true);

    int index = Index();
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    tanglo::GiftScreen* giftScreen = ui ? ui->GiftScreen.Get() : nullptr;
    bool gift = giftScreen && index >= GiftScreen::FirstGiftLevel;
    // Set both ways, so a button hidden by one gift level comes back on a later win without a
    // gift.
    if (NextLevel) NextLevel->node().SetActive(!gift);
    if (gift)
        giftScreen->Show();  // owns the way on from here
    else if (giftScreen)
        giftScreen->Hide();

    IPublisherSdk& sdk = Sdks::Publisher();
    // Index 4 leaves the banner alone; index 5 is the first to close it. Hide tests the same limit
    // before opening it again.
    if (index > 4) sdk.ClosePlacement("banner");
    if (gm) sdk.LevelFinish(gm->GetStatsLevel(-1), "");
}

void WinScreen::Hide() {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        Tweens::Kill(*group);
        Ref<CanvasGroup> ref = group;
        Tweens::To(
            *group, [ref] { return ref ? ref->alpha() : 0.f; },
            [ref](float a) {
                if (ref) ref->SetAlpha(a);
            },
            0.f, FadeTime);
    }
    if (GameManager* gm = GameManager::Instance(); gm && gm->UIManager && gm->UIManager->GiftScreen)
        gm->UIManager->GiftScreen->Hide();
    node().SetActive(false);
    if (NextLevel) {
        Tweens::Kill(NextLevel->node());
        // The pulse can be stopped at any size up to 1.2; without this reset the next one would
        // start from there.
        NextLevel->node().SetLocalScale(Vector3(1.f));
    }
    if (Node* c = _confetti.Get()) world().Destroy(c);
    _confetti = nullptr;
    // The index is read again here, so if the level has moved on since Show, the new one decides.
    if (Index() > 4) Sdks::Publisher().OpenPlacement("banner");
}

// The burst gets no parent, so it does not fade or switch off with this screen and Hide must
// destroy it by itself. Null when no template is set.
Node* WinScreen::PopConfetti() {
    if (!ConfettiTemplate) return nullptr;
    return &world().Instantiate(ConfettiTemplate, nullptr);
}

}  // namespace tanglo
