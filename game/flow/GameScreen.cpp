#include "game/flow/GameScreen.h"

#include "game/ads/OltrixMgr.h"
#include "game/flow/GameManager.h"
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

    // Every ground colour of the theme is a light pastel, so the level
    // number is set in deep ink rather than white. It shares the top row
    // with the retry and skip buttons, leaving the board below it clear.
    // Sized so "Level 1000" still clears the skip button on the tallest
    // phones, where the canvas is narrowest.
    screen.LevelNoText =
        &UIFactory::Label(root, "LevelNoText", UIPlace::At({0.5f, 1}, {0, -60}, {500, 150}),
                          "Level 1", 72, UIFactory::Rgba(0x33385CFF));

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

    root.SetActive(false);
    return screen;
}

void GameScreen::Init() {
    if (Retry) Retry->onClick.AddListener([this] { OnRetry(); });
    if (Skip) Skip->onClick.AddListener([this] { OnSkip(); });
}

void GameScreen::Show() {
    int index = Index();
    if (Text* levelNo = LevelNoText.Get()) {
        levelNo->SetText("Level " + std::to_string(index + 1));
        FontMgr::Replace(*levelNo);
    }
    IPublisherSdk& sdk = Sdks::Publisher();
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
    // a narrow canvas (the tallest phones).
    if (Text* levelNo = LevelNoText.Get()) {
        bool skip = Skip && Skip->node().activeSelf();
        RectTransform& rt = levelNo->rectTransform();
        rt.SetAnchoredPosition({skip ? -LabelShiftBesideSkip : 0.f, rt.anchoredPosition().y});
    }
    node().SetActive(true);
}

void GameScreen::Hide() {
    node().SetActive(false);
}

void GameScreen::OnRetry() {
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
