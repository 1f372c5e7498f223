#include "game/flow/GameScreen.h"

#include "game/ads/OltrixMgr.h"
#include "game/flow/GameManager.h"
#include "game/flow/HintManager.h"
#include "game/flow/PlayerManager.h"
#include "game/native/TapticManager.h"
#include "game/ui/FontMgr.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

int Index() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

std::string StatsLevel() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetStatsLevel(0) : "L_1";
}

}  // namespace

GameScreen& GameScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "GameScreen", UIPlace::Fill());
    GameScreen& screen = root.AddComponent<GameScreen>();
    // A hint's dotted way: the screen's first child, so it lies under the
    // buttons and the label.
    Node& trail = UIFactory::Panel(root, "HintTrail", UIPlace::Fill());

    // Every ground colour of the theme is a light pastel, so the level
    // number is set in deep ink rather than white. It shares the top row
    // with the retry and skip buttons, leaving the board below it clear.
    // Sized so "Level 1000" still clears the skip button on the tallest
    // phones, where the canvas is narrowest.
    screen.LevelNoText = &UIFactory::Label(
        root, "LevelNoText", UIPlace::At({0.5f, 1}, {0, -LabelTop}, {LabelWidth, LabelHeight}),
        "Level 1", LabelFontSize, UIFactory::Rgba(0x33385CFF));

    Button& retry = UIFactory::MakeButton(root, "Retry", UIPlace::At({0, 1}, {50, -60}, {150, 150}),
                                          "circle", UIFactory::Rgba(0xFFFFFFF0));
    UIFactory::Picture(retry.node(), "Icon", UIPlace::Center({0, 0}, {88, 88}), "retry",
                       UIFactory::Rgba(0x3A3F58FF));
    screen.Retry = &retry;

    Button& skip = UIFactory::MakeButton(root, "Skip", UIPlace::At({1, 1}, {-50, -60}, {260, 150}),
                                         "roundedRect", UIFactory::Rgba(0xFFB22EFF));
    UIFactory::Picture(skip.node(), "Icon", UIPlace::At({0, 0.5f}, {24, 0}, {84, 84}), "video",
                       Color::White());
    UIFactory::Label(skip.node(), "Label", UIPlace::At({1, 0.5f}, {-22, 0}, {140, 100}), "#Skip",
                     50, Color::White());
    screen.Skip = &skip;

    // Beside retry, in the top row the board camera keeps clear at every
    // phone shape: a light bulb in two shapes, its price tag on its foot.
    Button& hint =
        UIFactory::MakeButton(root, "Hint", UIPlace::At({0, 1}, {HintLeft, -62}, {140, 140}),
                              "circle", UIFactory::Rgba(0xFFFFFFF0));
    UIFactory::Picture(hint.node(), "Glow", UIPlace::Center({0, 16}, {92, 92}), "glow",
                       UIFactory::Rgba(0xFFD54A90));
    UIFactory::Picture(hint.node(), "Bulb", UIPlace::Center({0, 18}, {62, 62}), "circle",
                       UIFactory::Rgba(0xFFC62EFF));
    UIFactory::Picture(hint.node(), "Shine", UIPlace::Center({-11, 29}, {17, 17}), "circle",
                       UIFactory::Rgba(0xFFF6D8FF));
    UIFactory::Picture(hint.node(), "Base", UIPlace::Center({0, -22}, {32, 22}), "roundedRect",
                       UIFactory::Rgba(0x3A3F58FF));
    Image& price =
        UIFactory::Picture(hint.node(), "Price", UIPlace::At({0.5f, 0}, {0, -16}, {128, 52}),
                           "pill", UIFactory::Rgba(0x33385CFF));
    Node& gems = UIFactory::Panel(price.node(), "Gems", UIPlace::Fill());
    UIFactory::Picture(gems, "Icon", UIPlace::At({0, 0.5f}, {12, 0}, {36, 36}), "gem",
                       UIFactory::Rgba(0x5CD6FFFF));
    UIFactory::Label(gems, "Cost", UIPlace::At({1, 0.5f}, {-10, 0}, {74, 46}), "100", 36,
                     Color::White());
    Node& video = UIFactory::Panel(price.node(), "Video", UIPlace::Fill());
    UIFactory::Picture(video, "Icon", UIPlace::Center({0, 0}, {48, 48}), "video", Color::White());
    video.SetActive(false);
    screen.Hint = &hint;
    screen.HintPrice = &price;
    screen.HintGems = &gems;
    screen.HintVideo = &video;
    auto& hints = root.AddComponent<tanglo::HintManager>();
    hints.Retry = &retry;
    hints.Trail = &trail;
    screen.HintManager = &hints;

    root.SetActive(false);
    return screen;
}

void GameScreen::Init() {
    if (Retry) Retry->onClick.AddListener([this] { OnRetry(); });
    if (Skip) Skip->onClick.AddListener([this] { OnSkip(); });
    if (Hint) Hint->onClick.AddListener([this] { OnHint(); });
}

void GameScreen::Show() {
    int index = Index();
    if (Text* levelNo = LevelNoText.Get()) {
        levelNo->SetText("Level " + std::to_string(index + 1));
        FontMgr::Replace(*levelNo);
    }
    IPublisherSdk& sdk = Sdks::Publisher();
    if (HintManager) HintManager->End();
    // The hint comes with skip, for the players the board has stopped; it
    // is there whether or not a video is ready, since gems pay for it.
    if (Hint) Hint->node().SetActive(index > 3);
    RefreshHintButton();
    if (index > 3) {
        if (Retry) Retry->node().SetActive(true);
        bool ready = sdk.IsPlacementReady(SkipPlacement);
        if (Skip) Skip->node().SetActive(ready);
        if (ready && !OltrixMgr::HasCached("SKiP", index + 1)) {
            sdk.CustomEvent("SKiP", IPublisherSdk::Attributes{{StatsLevel(), "0"}});
            OltrixMgr::Cache("SKiP", index + 1);
        }
    } else {
        if (Retry) Retry->node().SetActive(false);
        if (Skip) Skip->node().SetActive(false);
    }
    // The skip button is wider than the retry button: with it up, the label
    // sits midway between the two, so a long number never runs into it on
    // a narrow canvas (the tallest phones). With the hint beside retry it
    // sits midway between the hint and the skip, in a smaller size for the
    // longest numbers.
    if (Text* levelNo = LevelNoText.Get()) {
        bool skip = Skip && Skip->node().activeSelf();
        bool hint = Hint && Hint->node().activeSelf();
        // The whole placement, not only x: the start screen lays the
        // label out its own way while it borrows it.
        RectTransform& rt = levelNo->rectTransform();
        float x = hint ? LabelShiftBesideHint : skip ? -LabelShiftBesideSkip : 0.f;
        rt.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, -LabelTop}, {LabelWidth, LabelHeight});
        size_t digits = std::to_string(index + 1).size();
        levelNo->SetFontSize(!hint || digits <= 3 ? LabelFontSize : digits == 4 ? 60 : 52);
    }
    node().SetActive(true);
}

void GameScreen::Hide() {
    if (HintManager) HintManager->End();
    node().SetActive(false);
}

void GameScreen::Update() {
    RefreshHintButton();
}

void GameScreen::RefreshHintButton() {
    Button* hint = Hint.Get();
    tanglo::HintManager* hints = HintManager.Get();
    if (!hint || !hints || !hint->node().activeSelf()) return;
    bool gems = hints->Affordable(PlayerManager::CollectedGemCount());
    if (Node* n = HintGems.Get(); n && n->activeSelf() != gems) n->SetActive(gems);
    if (Node* n = HintVideo.Get(); n && n->activeSelf() == gems) n->SetActive(!gems);
    if (Image* price = HintPrice.Get()) {
        Color want = gems ? UIFactory::Rgba(0x33385CFF) : UIFactory::Rgba(0xFFB22EFF);
        if (price->color() != want) price->SetColor(want);
    }
    if (Node* n = HintGems.Get())
        if (Text* cost = n->Find("Cost") ? n->Find("Cost")->GetComponent<Text>() : nullptr) {
            std::string text = std::to_string(hints->Settings.HintCost);
            if (cost->text() != text) cost->SetText(text);
        }
    // A hint already on the board is not sold twice.
    bool free = hints->Showing() == HintPlan::Kind::None;
    if (hint->interactable() != free) hint->SetInteractable(free);
}

void GameScreen::OnHint() {
    if (HintManager) HintManager->Request();
}

void GameScreen::OnRetry() {
    if (HintManager) HintManager->End();
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelRetry();
    TapticManager::Impact(ImpactFeedback::Medium);
    if (Index() > 3) Sdks::Publisher().OpenPlacement(RetryPlacement);
}

void GameScreen::OnSkip() {
    if (Skip) Skip->node().SetActive(false);
    GameManager* gm = GameManager::Instance();
    if (Index() < 4) {
        if (gm) gm->OnLevelWin();
        return;
    }
    float now = Time::time();
    if (_skipAccepted && now - clickTime < SkipGuardSeconds) return;
    _skipAccepted = true;
    clickTime = now;
    Ref<GameScreen> self = this;
    OltrixMgr::WatchVideo(SkipPlacement, [self](bool finished) {
        if (self) self->OnSkipVideo(finished);
    });
}

void GameScreen::OnSkipVideo(bool finished) {
    IPublisherSdk& sdk = Sdks::Publisher();
    if (!finished) {
        sdk.CustomEvent("SKiP", IPublisherSdk::Attributes{{StatsLevel(), "-1"}});
        return;
    }
    sdk.CustomEvent("Video", SkipPlacement);
    sdk.CustomEvent("SKiP", IPublisherSdk::Attributes{{StatsLevel(), "1"}});
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelWin();
}

}  // namespace tanglo
